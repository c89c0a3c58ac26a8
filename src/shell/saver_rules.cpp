/*
 * Decides which pointer moves end the saver and works out where its pictures lie, from the values
 * passed in. Monitor rectangles come in desktop coordinates, and the frame functions subtract the
 * desktop's origin to get places in the form. SaverFramesBounds takes the primary picture from
 * SaverFrameBounds, and the desktop that DesktopWithin returns can be passed to either.
 */
#include "shell/saver_rules.h"

#include <algorithm>
#include <cstdlib>

namespace qm::shell {

bool MoveEndsSaver(int aLastX, int aLastY, int aX, int aY) {
  // Exactly the tolerance still counts as rest: from (100, 100), a move to (110, 100) goes on and
  // one to (111, 100) ends the saver.
  return aLastX > 0 && aLastY > 0 &&
         (std::abs(aLastX - aX) > kMouseMoveTolerance ||
          std::abs(aLastY - aY) > kMouseMoveTolerance);
}

bool TPointerRest::MoveEnds(int aX, int aY) {
  if (MoveEndsSaver(fLastX, fLastY, aX, aY)) {
    return true;
  }
  // Once both coordinates are above 0 they stay as recorded, so slow drift is measured from one
  // fixed point.
  if (fLastX <= 0 || fLastY <= 0) {
    fLastX = aX;
    fLastY = aY;
  }
  return false;
}

bool SameDesktop(const platform::TDesktop& aFirst, const platform::TDesktop& aSecond) {
  const auto same = [](const platform::TScreenRect& a, const platform::TScreenRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
  };
  // The four-iterator form of std::equal also gives false when the numbers of monitors differ.
  return same(aFirst.Bounds, aSecond.Bounds) &&
         std::equal(aFirst.Monitors.begin(), aFirst.Monitors.end(), aSecond.Monitors.begin(),
                    aSecond.Monitors.end(),
                    [&](const platform::TMonitor& a, const platform::TMonitor& b) {
                      return a.Primary == b.Primary && same(a.Bounds, b.Bounds);
                    });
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
      // The desktop's origin can be negative: with the desktop starting at -1920 and the primary
      // monitor at 0, the frame starts at 1920. A chosen width of 1280 on a 1920 wide monitor adds
      // 320 more.
      return {m.Left - desktop.Left, m.Top - desktop.Top, m.Width, m.Height};
    }
    // Integer halving truncates toward zero, also for a mode larger than the monitor.
    return {m.Left - desktop.Left + (m.Width - aChosenSize->Width) / 2,
            m.Top - desktop.Top + (m.Height - aChosenSize->Height) / 2, aChosenSize->Width,
            aChosenSize->Height};
  }
  return {0, 0, desktop.Width, desktop.Height};
}

platform::TDesktop DesktopWithin(const platform::TDesktop& aDesktop, platform::TScreenRect aArea) {
  platform::TDesktop within;
  within.Bounds = aArea;
  for (const platform::TMonitor& monitor : aDesktop.Monitors) {
    const platform::TScreenRect& m = monitor.Bounds;
    const int left = std::max(m.Left, aArea.Left);
    const int top = std::max(m.Top, aArea.Top);
    const int right = std::min(m.Left + m.Width, aArea.Left + aArea.Width);
    const int bottom = std::min(m.Top + m.Height, aArea.Top + aArea.Height);
    // Strict comparisons drop a monitor that lies outside the area or only touches its edge. The
    // cut rectangles stay in desktop coordinates, like the new bounds.
    if (right > left && bottom > top) {
      within.Monitors.push_back({{left, top, right - left, bottom - top}, monitor.Primary});
    }
  }
  return within;
}

std::vector<platform::TScreenRect> SaverFramesBounds(
    const platform::TDesktop& aDesktop, bool aEveryMonitor,
    std::optional<platform::TScreenRect> aChosenSize) {
  const platform::TScreenRect primary = SaverFrameBounds(aDesktop, aChosenSize);
  if (!aEveryMonitor || aDesktop.Monitors.empty()) {
    return {primary};
  }
  std::vector<platform::TScreenRect> frames;
  bool primaryPlaced = false;
  for (const platform::TMonitor& monitor : aDesktop.Monitors) {
    // Only the first primary monitor takes the primary frame; another one marked primary gets its
    // own bounds, so no frame is placed twice.
    if (monitor.Primary && !primaryPlaced) {
      frames.push_back(primary);
      primaryPlaced = true;
      continue;
    }
    const platform::TScreenRect& m = monitor.Bounds;
    frames.push_back(
        {m.Left - aDesktop.Bounds.Left, m.Top - aDesktop.Bounds.Top, m.Width, m.Height});
  }
  return frames;
}

}  // namespace qm::shell
