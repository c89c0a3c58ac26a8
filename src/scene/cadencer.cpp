/*
 * Turns the host's clock readings into capped time steps; a disabled clock still records each
 * reading, so enabling it again brings no jump.
 */
#include "scene/cadencer.h"

namespace qm::scene {

void TGLCadencer::Progress(double aNow) {
  if (!fStarted) {
    fStarted = true;
    fLastTime = aNow;
    return;
  }
  double delta = aNow - fLastTime;
  fLastTime = aNow;
  if (!Enabled || delta <= 0.0) {
    return;
  }
  if (MaxDeltaTime > 0.0 && delta > MaxDeltaTime) {
    delta = MaxDeltaTime;
  }
  fCurrentTime += delta;
  if (Scene != nullptr) {
    Scene->Progress(delta);
  }
  if (OnProgress) {
    OnProgress(delta, fCurrentTime);
  }
}

}  // namespace qm::scene
