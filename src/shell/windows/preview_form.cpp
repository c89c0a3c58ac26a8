#include "shell/windows/preview_form.h"

#include <windows.h>

#include <cstdlib>

#include "base/strings.h"
#include "data/data_module.h"
#include "shell/windows/host_window.h"
#include "shell/windows/mode_dispatch.h"
#include "shell/windows/program.h"
#include "ui/application.h"

namespace qm::shell {

namespace {

// A window handle as the host writes it: the decimal value of its 32 significant bits.
HWND HostWindow() {
  return HostWindowOf(PreviewHostHandle(Parameters()));
}

}  // namespace

bool PreviewHostIsNoWindow() {
  try {
    if (!PreviewHostHandle(Parameters())) {
      return false;
    }
  } catch (const EConvertError&) {
    return false;
  }
  const HWND host = HostWindow();
  return host == nullptr || !IsWindow(host);
}

TfrmPreview::TfrmPreview(ui::TComponent* aOwner) : TfrmScreensaverBase(aOwner, "TfrmPreview") {
  Name = "frmPreview";
}

void TfrmPreview::CreateParams(ui::TCreateParams& aParams) {
  TfrmScreensaverBase::CreateParams(aParams);
  aParams.Caption = "QUILLMAR_PREVIEW";
  aParams.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  aParams.ExStyle = 0;
}

void TfrmPreview::LoadFrameSettings() {
  datMobile->LoadSettings(*fraMobile, true);
}

void TfrmPreview::FormCreate() {
  TfrmScreensaverBase::FormCreate();
  if (OpenGLFailed()) {
    return;
  }
  if (HWND host = HostWindow(); host != nullptr) {
    ::SetParent(static_cast<HWND>(Handle()), host);
    fHost = host;
  }
}

void TfrmPreview::FormShow() {
  TfrmScreensaverBase::FormShow();
  if (HWND host = HostWindow(); host != nullptr) {
    RECT bounds{};
    GetWindowRect(host, &bounds);
    SetBounds(0, 0, std::abs(bounds.right - bounds.left), std::abs(bounds.bottom - bounds.top));
  }
  fraMobile->SetAlign(ui::TAlign::alClient);
}

int TfrmPreview::Animate() {
  // The host may go without taking this window along (it lives in another process): the
  // preview then has nothing left to show into.
  if (fHost != nullptr && !IsWindow(static_cast<HWND>(fHost))) {
    ui::Application().Terminate();
    return 0;
  }
  return TfrmScreensaverBase::Animate();
}

}  // namespace qm::shell
