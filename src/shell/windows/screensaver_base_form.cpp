/*
 * Carries a screensaver form from creation to its idle-time animation. Creation makes a frame,
 * loads its settings, gives it a window and then hooks the application's idle event to the virtual
 * Animate, so a derived form's override decides each step. Two failure flags cut this sequence
 * short, and derived forms test them before going on with their own set-up.
 */
#include "shell/windows/screensaver_base_form.h"

#include <windows.h>

#include "data/data_module.h"
#include "shell/windows/frame_window.h"
#include "shell/windows/program.h"
#include "ui/application.h"

namespace qm::shell {

TfrmScreensaverBase::TfrmScreensaverBase(ui::TComponent* aOwner, std::string aClassName)
    : ui::TForm(aOwner, std::move(aClassName)) {
  BorderStyle = ui::TBorderStyle::bsNone;
  KeyPreview = true;
  SetClientSize(606, 536);
  OnCreate = [this](ui::TForm&) { FormCreate(); };
  OnShow = [this](ui::TForm&) { FormShow(); };
}

scene::TfraMobile* TfrmScreensaverBase::MakeFrame() {
  auto* frame = new scene::TfraMobile(this, *datMobile,
                                      [this](const Exception& aError) { FrameFailed(aError); });
  frame->SetParent(this);
  return frame;
}

void TfrmScreensaverBase::FrameFailed(const Exception&) {}

void TfrmScreensaverBase::GiveUp(bool aEnd) {
  fFrameFailed = true;
  if (aEnd) {
    ui::Application().Terminate();
  }
}

void TfrmScreensaverBase::FormCreate() {
  fDisplayPower = std::make_unique<platform::win32::TDisplayPowerWatch>();
  // Assigned before the settings load because the overrides of LoadFrameSettings dereference
  // fraMobile.
  fraMobile = MakeFrame();
  // The stored settings come first: the window's pixel format follows them (smooth edges).
  LoadFrameSettings();
  // Making or loading the frame can reach an override of FrameFailed that calls GiveUp; no window
  // is made then.
  if (fFrameFailed) {
    return;
  }
  try {
    ShowFrameInForm(*fraMobile, *this);
  } catch (const Exception& e) {
    // No pixel format, no context: the form would stay a dead window.
    fOpenGLFailed = true;
    // The flag is set first, so Failed is already true while an override shows its message.
    OpenGLStartFailed(e);
    return;
  }
  // Replaces the idle handler that ShowFrameInForm installed, which would bypass Animate.
  ui::Application().OnIdle = [this] { return Animate(); };
}

void TfrmScreensaverBase::OpenGLStartFailed(const Exception&) {
  ui::Application().Terminate();
}

void TfrmScreensaverBase::FormShow() {
  // The application has no taskbar button.
  ShowWindow(static_cast<HWND>(ui::Application().Handle()), SW_HIDE);
}

bool TfrmScreensaverBase::PictureUnseen() {
  if (fDisplayPower != nullptr && !fDisplayPower->DisplayOn()) {
    return true;
  }
  if (!HandleAllocated()) {
    return false;
  }
  // For a child window GA_ROOT climbs to the host's top-level window, whose minimising hides the
  // picture too.
  const HWND top = GetAncestor(static_cast<HWND>(Handle()), GA_ROOT);
  return top != nullptr && (!IsWindowVisible(top) || IsIconic(top));
}

int TfrmScreensaverBase::Animate() {
  if (PictureUnseen()) {
    return kUnseenWait;
  }
  return AnimateFrame(*fraMobile);
}

scene::TfraMobile* TfrmScreensaverBase::AddFrame(
    const std::function<void(scene::TfraMobile&)>& aLoadSettings) {
  scene::TfraMobile* frame = MakeFrame();
  aLoadSettings(*frame);
  // Also true after an earlier frame's failure; the new frame then stays on the form without a
  // window from here.
  if (fFrameFailed) {
    return nullptr;
  }
  try {
    ShowFrameInForm(*frame, *this);
  } catch (const Exception& e) {
    fOpenGLFailed = true;
    OpenGLStartFailed(e);
    return nullptr;
  }
  // ShowFrameInForm gave the idle time to the new frame alone.
  ui::Application().OnIdle = [this] { return Animate(); };
  return frame;
}

}  // namespace qm::shell
