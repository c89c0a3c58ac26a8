#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/exception.h"
#include "platform/win32/display_power.h"
#include "scene/mobile_frame.h"
#include "ui/form.h"

namespace qm::shell {

// What the saver and the preview share: a borderless form that holds the scene frame, has
// the stored settings applied to it and animates it from the message loop.
class TfrmScreensaverBase : public ui::TForm {
 public:
  TfrmScreensaverBase(ui::TComponent* aOwner, std::string aClassName);

  scene::TfraMobile* fraMobile = nullptr;

  // One step of the animation (the cadencer's progress, then the picture); returns the
  // milliseconds to wait before the next. Nothing is drawn while the picture cannot be seen.
  virtual int Animate();

  // Whether nothing of the picture can be seen: the display is switched off, or the form's
  // top-level window (the host's, for the preview) is hidden or minimised. The simulation
  // pauses meanwhile; a message (the display's return, the window shown again) ends the wait.
  bool PictureUnseen();
  // The milliseconds to wait while the picture cannot be seen: long enough that the process
  // sleeps, short enough that checks done in Animate still happen.
  static constexpr int kUnseenWait = 1000;

  // Whether OpenGL could not start in the form's window; the form then was not set up any
  // further and the application ends.
  bool OpenGLFailed() const { return fOpenGLFailed; }
  // Whether the form gave up: OpenGL could not start, or FrameFailed ended the run.
  bool Failed() const { return fOpenGLFailed || fFrameFailed; }

 protected:
  // Makes the frame, applies the stored settings and makes its window; when OpenGL cannot start
  // in the window, OpenGLFailed tells so and OpenGLStartFailed has run instead.
  virtual void FormCreate();
  virtual void FormShow();
  // Applies the stored settings to fraMobile.
  virtual void LoadFrameSettings() = 0;
  // OpenGL could not start in the form's window (aError says what failed and why): by
  // default the application ends quietly.
  virtual void OpenGLStartFailed(const Exception& aError);
  // A frame could not build its scene or mobile, or a tick failed (a data file missing or
  // damaged). By default nothing is shown: the scene goes on with what it has.
  virtual void FrameFailed(const Exception& aError);
  // Marks the form as given up, so that Failed tells so; the application ends when aEnd is
  // true (to be done after any box: the end's message would close the box at once).
  void GiveUp(bool aEnd);
  // Makes one more frame with a 3D view in the form, for an override of Animate to step
  // along with fraMobile; aLoadSettings applies the settings to it before its window is made
  // (the window's pixel format may follow them). Returns nullptr when OpenGL cannot start in
  // its window (OpenGLFailed then tells so and OpenGLStartFailed has run). The form owns the
  // frame.
  scene::TfraMobile* AddFrame(const std::function<void(scene::TfraMobile&)>& aLoadSettings);

 private:
  // A new frame on the form, its errors going to FrameFailed.
  scene::TfraMobile* MakeFrame();

  std::unique_ptr<platform::win32::TDisplayPowerWatch> fDisplayPower;
  bool fOpenGLFailed = false;
  bool fFrameFailed = false;
};

}  // namespace qm::shell
