#pragma once

#include "scenegraph/scene_object.h"

namespace qm::scenegraph {

// A screen-space flare at its object's projected position, drawn additively after the scene:
// a soft glow, streaks, a ring, fine rays and a row of secondary flares toward the screen's
// centre. Seed fixes its random choices, Resolution is the number of segments of its circles
// and Size its target size in pixels. Its current size eases toward Size while it is on screen
// and not hidden, and toward 0 otherwise; the renderer tells it each frame whether it was on
// screen. It grows at 10 x Size a second; whenever its target changes it moves at least fast
// enough to cover the whole way in a tenth of a second, so that it also shrinks to a smaller
// Size (0 included) and fades away when it leaves the screen.
class TGLLensFlare : public TGLBaseSceneObject {
 public:
  int Size = 50;
  int Seed = 1465;
  int Resolution = 64;
  bool FlareIsNotOccluded = true;

  float CurrentSize() const { return fCurrentSize; }
  void SetOnScreen(bool aOnScreen) { fOnScreen = aOnScreen; }

  void DoProgress(double aDeltaTime) override {
    const float target = fOnScreen ? static_cast<float>(Size) : 0.0f;
    if (target != fTarget) {
      const float way = target > fCurrentSize ? target - fCurrentSize : fCurrentSize - target;
      fTarget = target;
      fRate = 10.0f * (target > way ? target : way);
    }
    const float step = fRate * static_cast<float>(aDeltaTime);
    if (fCurrentSize < target) {
      fCurrentSize = fCurrentSize + step < target ? fCurrentSize + step : target;
    } else if (fCurrentSize > target) {
      fCurrentSize = fCurrentSize - step > target ? fCurrentSize - step : target;
    }
  }

 private:
  float fCurrentSize = 0.0f;
  bool fOnScreen = false;
  float fTarget = 0.0f;  // the size it eased toward at the last step
  float fRate = 0.0f;    // pixels a second toward fTarget
};

}  // namespace qm::scenegraph
