#include "shell/saver_rules.h"

#include <cstdlib>

namespace qm::shell {

bool MoveEndsSaver(int aLastX, int aLastY, int aX, int aY) {
  return aLastX > 0 && aLastY > 0 &&
         (std::abs(aLastX - aX) > kMouseMoveTolerance ||
          std::abs(aLastY - aY) > kMouseMoveTolerance);
}

bool FillsPrimaryMonitor(bool aDoModeChange, int aActScreenMode) {
  return aDoModeChange || aActScreenMode < 1;
}

platform::TScreenRect SaverFrameBounds(const platform::TDesktop& aDesktop,
                                       std::optional<platform::TScreenRect> aChosenSize) {
  const platform::TScreenRect& desktop = aDesktop.Bounds;
  for (const platform::TMonitor& monitor : aDesktop.Monitors) {
    if (!monitor.Primary) {
      continue;
    }
    const platform::TScreenRect& m = monitor.Bounds;
    if (!aChosenSize) {
      return {m.Left - desktop.Left, m.Top - desktop.Top, m.Width, m.Height};
    }
    // Integer halving truncates toward zero, also for a mode larger than the monitor.
    return {m.Left - desktop.Left + (m.Width - aChosenSize->Width) / 2,
            m.Top - desktop.Top + (m.Height - aChosenSize->Height) / 2, aChosenSize->Width,
            aChosenSize->Height};
  }
  return {0, 0, desktop.Width, desktop.Height};
}

}  // namespace qm::shell
