#pragma once

#include <vector>

#include "platform/monitors.h"
#include "shell/saver_rules.h"
#include "shell/windows/screensaver_base_form.h"
#include "ui/timer.h"

namespace qm::shell {

// The full-screen saver: covers the desktop, the picture on the primary monitor (or, as the
// settings choose, one picture on every monitor, each its own scene), the cursor hidden, the
// display mode switched if asked; the first key or a movement of the pointer by more than ten
// pixels from where it rested ends it (the movement half a second later, once the desktop is
// seen unchanged: a new display mode moves the pointer itself). Every message box it shows
// comes with the pointer shown.
class TfrmScreensaver : public TfrmScreensaverBase {
 public:
  explicit TfrmScreensaver(ui::TComponent* aOwner);
  ~TfrmScreensaver() override;

  ui::TTimer* tmrResizeScreen = nullptr;
  ui::TTimer* tmrDesktop = nullptr;
  ui::TTimer* tmrPointerMoved = nullptr;

  // Steps every frame of the form: fraMobile and those of the other monitors.
  int Animate() override;

  // The application's message hook: drops WM_CLOSE and WM_MOUSEMOVE while the window is
  // being set up.
  void jvAppEventsMessage(ui::TMessage& aMessage, bool& aHandled);
  void FormMouseMove(ui::TControl& aSender, ui::TShiftState aShift, int aX, int aY);

 protected:
  void CreateParams(ui::TCreateParams& aParams) override;
  void WndProc(ui::TMessage& aMessage) override;
  void FormCreate() override;
  void FormShow() override;
  void LoadFrameSettings() override;
  void OpenGLStartFailed(const Exception& aError) override;
  // The first error of a frame is told once, with what to set up, and the saver ends.
  void FrameFailed(const Exception& aError) override;

 private:
  void FormDestroy();
  void tmrResizeScreenTimer();
  void tmrDesktopTimer();
  void tmrPointerMovedTimer();
  // Places the form and its frames anew on the desktop as it is now.
  void DesktopChanged();
  void EndSaver();
  // Passes the pointer's moves over aFrame on to FormMouseMove, in the form's coordinates.
  void SetUpFrame(scene::TfraMobile& aFrame);
  // Whether ActScreenMode names an entry of the display-mode list (or none, -1).
  bool ModeIsListed() const;
  // The application's report of aError, the pointer shown while the box is up.
  void ReportError(const std::exception& aError);

  // The frames of the monitors other than fraMobile's, in the desktop's order of monitors
  // after the first; none when the picture is on the primary monitor only.
  std::vector<scene::TfraMobile*> fExtraFrames;
  // Where the pointer rested once the set-up was over; moves are measured from there.
  TPointerRest fPointerRest;
  // The desktop as tmrResizeScreenTimer last placed the form on it.
  platform::TDesktop fPlacedDesktop;
  bool fIsMsgFilterActive = false;
  bool fCursorHidden = false;
};

}  // namespace qm::shell
