#pragma once

#include <functional>

#include "scenegraph/scene.h"

namespace qm::scene {

// The scene's clock: at every tick it lets the scene's objects advance and then fires
// OnProgress with the time since the previous tick, at most MaxDeltaTime (a late tick is not
// made up). The host calls Progress with the current time after each frame and sleeps
// SleepLength milliseconds between frames.
class TGLCadencer {
 public:
  scenegraph::TGLScene* Scene = nullptr;
  double MaxDeltaTime = 0.0;  // 0: no limit
  int SleepLength = 0;        // milliseconds
  bool Enabled = true;
  std::function<void(double aDeltaTime, double aNewTime)> OnProgress;

  // A tick at aNow seconds; the first tick only sets the start.
  void Progress(double aNow);
  double CurrentTime() const { return fCurrentTime; }

 private:
  bool fStarted = false;
  double fLastTime = 0.0;
  double fCurrentTime = 0.0;
};

}  // namespace qm::scene
