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
  // Movements of the pointer over the 3D view go to aMouseMoveEvent.
  void SetFrameMouseMove(std::function<void(ui::TControl&, int, int)> aMouseMoveEvent);

 private:
  bool fOpenGLFailed = false;
};

}  // namespace qm::shell
