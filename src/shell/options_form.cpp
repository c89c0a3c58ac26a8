/*
 * Builds the options window in code and ties its life to the stored settings. The constructor sets
 * the size, the translator and the handlers; FormCreate then adds the frame, loads the settings
 * into it and adds the button. Closing by button, Return or Escape goes through Close, and
 * FormClose saves from the same frame. The global datMobile must be set before FormCreate runs and
 * stay valid until the window has closed.
 */
#include "shell/options_form.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/data_module.h"
#include "platform/win32/wide_string.h"
#include "shell/frame_window.h"
#include "shell/program.h"
#include "translation/gui_hooker.h"
#include "translation/value_stream.h"
#include "ui/application.h"
#include "ui/style.h"

namespace qm::shell {

namespace {

constexpr int kFooterHeight = 36;
// The stored translation table of the window, a resource of the module.
constexpr const wchar_t* kTranslationsResource = L"FRMOPTIONS_TRANSLATIONS";

// Copies the resource's bytes into a vector, so callers hold no pointer into the module.
std::vector<std::uint8_t> FormResource(const wchar_t* aName) {
  HRSRC resource = FindResourceW(nullptr, aName, MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
  const auto* bytes =
      loaded != nullptr ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
  // A failed find, load or lock each ends as a null pointer here, so one test covers all three.
  if (bytes == nullptr) {
    throw Exception("EResNotFound",
                    "The module holds no resource " + platform::win32::FromWide(aName) + ".");
  }
  return {bytes, bytes + SizeofResource(nullptr, resource)};
}

}  // namespace

TfrmOptions::TfrmOptions(ui::TComponent* aOwner) : ui::TForm(aOwner, "TfrmOptions") {
  Name = "frmOptions";
  SetCaption("Quillmar Mobiles Bildschirmschoner - Optionen");
  SetColor(ui::ActiveStyle().Face);
  const int width = 578;
  const int height = 419;
  // Centred on the primary screen: at 1920 x 1080 the left edge is (1920 - 578) / 2 = 671 and the
  // top (1080 - 419) / 2 = 330.
  SetBounds((GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height);
  CreateTranslator();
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
  cmdClose->SetCaption("Schliessen");
  cmdClose->Default = true;
  cmdClose->SetParent(this);
  cmdClose->OnClick = [this](ui::TControl&) { Close(); };
  // The button has no bounds yet, so the layout is run once by hand.
  FormResize();
  // Comes last, when the frame and the button exist, and replaces the "English" that
  // CreateTranslator set.
  guiTranslator->SetActiveLanguage(datMobile->Language());
}

void TfrmOptions::CreateTranslator() {
  // As the form is read: the translator's settings, then its stored table.
  guiTranslator = new translation::TGUITranslator(this);
  guiTranslator->Name = "guiTranslator";
  // The settings and the stored table go in between BeginLoading and Loaded; ConnectGUI follows
  // once the translator is complete.
  guiTranslator->BeginLoading();
  guiTranslator->SetIDELanguage("Deutsch");
  guiTranslator->SetTranslatedProperties(ui::TStringList{"Caption", "Title"});
  guiTranslator->SetActiveLanguage("English");
  guiTranslator->SetExcludedComponents(ui::TStringList{"lblArdyn", "lblQuillmar", "lblKestrav"});
  guiTranslator->IsGUIConnected = true;
  const std::vector<std::uint8_t> stored = FormResource(kTranslationsResource);
  translation::TValueReader reader(stored);
  guiTranslator->Translations().ReadStoredProperty(reader);
  guiTranslator->Loaded();
  translation::ConnectGUI(*guiTranslator);
}

void TfrmOptions::FormResize() {
  // Both controls are null until FormCreate has made them, and a resize may come before that.
  if (fraMobile != nullptr) {
    fraMobile->SetBounds(0, 0, ClientWidth(), std::max(ClientHeight() - kFooterHeight, 0));
  }
  if (cmdClose != nullptr) {
    // Centres the 25 pixel high button in the footer: with a client height of 400 the frame takes
    // 364 and the button's top is 364 + 5 = 369.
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
