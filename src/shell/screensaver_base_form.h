#pragma once

#include <functional>
#include <string>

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

 protected:
  virtual void FormCreate();
  virtual void FormShow();
  // Applies the stored settings to fraMobile.
  virtual void LoadFrameSettings() = 0;
  // Movements of the pointer over the 3D view go to aMouseMoveEvent.
  void SetFrameMouseMove(std::function<void(ui::TControl&, int, int)> aMouseMoveEvent);
};

}  // namespace qm::shell
