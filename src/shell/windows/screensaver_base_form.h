#pragma once

#include <functional>
#include <string>

#include "base/exception.h"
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
  // milliseconds to wait before the next.
  virtual int Animate();

  // Whether OpenGL could not start in the form's window; the form then was not set up any
  // further and the application ends.
  bool OpenGLFailed() const { return fOpenGLFailed; }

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
  // Makes one more frame with a 3D view in the form, for an override of Animate to step
  // along with fraMobile; aLoadSettings applies the settings to it before its window is made
  // (the window's pixel format may follow them). Returns nullptr when OpenGL cannot start in
  // its window (OpenGLFailed then tells so and OpenGLStartFailed has run). The form owns the
  // frame.
  scene::TfraMobile* AddFrame(const std::function<void(scene::TfraMobile&)>& aLoadSettings);

 private:
  bool fOpenGLFailed = false;
};

}  // namespace qm::shell
