#include "shell/options_form.h"

#include <windows.h>

#include <algorithm>

#include "data/data_module.h"
#include "shell/frame_window.h"
#include "shell/program.h"
#include "ui/application.h"
#include "ui/style.h"

namespace qm::shell {

namespace {
constexpr int kFooterHeight = 36;
}

TfrmOptions::TfrmOptions(ui::TComponent* aOwner) : ui::TForm(aOwner, "TfrmOptions") {
  Name = "frmOptions";
  SetCaption("Quillmar Mobile Screensaver - Options");
  SetColor(ui::ActiveStyle().Face);
  const int width = 578;
  const int height = 419;
  SetBounds((GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height);
  OnCreate = [this](ui::TForm&) { FormCreate(); };
  OnClose = [this](ui::TForm&, ui::TCloseAction& aAction) { FormClose(aAction); };
  OnResize = [this](ui::TControl&) { FormResize(); };
  OnKeyDown = [this](ui::TForm&, std::uint16_t& aKey, ui::TShiftState) {
    if (aKey == VK_RETURN || aKey == VK_ESCAPE) {
      Close();
    }
  };
}

void TfrmOptions::FormCreate() {
  fraMobile = new scene::TfraMobile(this, *datMobile);
  fraMobile->SetParent(this);
  ShowFrameInForm(*fraMobile, *this);
  datMobile->LoadSettings(*fraMobile, false);

  cmdClose = new ui::TButton(this);
  cmdClose->Name = "cmdClose";
  cmdClose->SetCaption("Close");
  cmdClose->Default = true;
  cmdClose->SetParent(this);
  cmdClose->OnClick = [this](ui::TControl&) { Close(); };
  FormResize();
}

void TfrmOptions::FormResize() {
  if (fraMobile != nullptr) {
    fraMobile->SetBounds(0, 0, ClientWidth(), std::max(ClientHeight() - kFooterHeight, 0));
  }
  if (cmdClose != nullptr) {
    cmdClose->SetBounds(8, ClientHeight() - kFooterHeight + (kFooterHeight - 25) / 2, 75, 25);
  }
}

void TfrmOptions::FormClose(ui::TCloseAction&) {
  // A failed save is reported; the window still closes.
  try {
    datMobile->SaveSettings(*fraMobile);
  } catch (const std::exception& e) {
    ui::Application().HandleException(e);
  }
}

}  // namespace qm::shell
