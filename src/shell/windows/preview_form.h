#pragma once

#include "shell/windows/screensaver_base_form.h"

namespace qm::shell {

// Whether the command line gives the preview a host handle that names no window (0, a number
// that is no window's, a window that has gone): the preview has nowhere to show and ends at
// once. A handle that is no number is left to the form, which reports it.
bool PreviewHostIsNoWindow();

// The live preview inside the screensaver host's small window: a child of the host's window,
// sized to it, in the plain preview colour. It ends when the host's window goes.
class TfrmPreview : public TfrmScreensaverBase {
 public:
  explicit TfrmPreview(ui::TComponent* aOwner);

  int Animate() override;

 protected:
  void CreateParams(ui::TCreateParams& aParams) override;
  void FormCreate() override;
  void FormShow() override;
  void LoadFrameSettings() override;

 private:
  void* fHost = nullptr;
};

}  // namespace qm::shell
