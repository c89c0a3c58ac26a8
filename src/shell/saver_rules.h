#pragma once

#include <optional>
#include <vector>

#include "platform/monitors.h"

namespace qm::shell {

// The pixels the pointer may move away from where it rested without ending the saver.
inline constexpr int kMouseMoveTolerance = 10;

// Whether a pointer move to (aX, aY) ends the saver, the pointer having rested at (aLastX,
// aLastY): only a move of more than the tolerance along x or y from a position off the left
// and top edges (both above 0) does.
bool MoveEndsSaver(int aLastX, int aLastY, int aX, int aY);

// Where the pointer rested when the saver started watching it, and whether a move ends the
// saver. The first move it is told of only records the position; every later one is measured
// from there, so many small steps end the saver as soon as they add up to more than the
// tolerance. A position on the left or top edge (0 or less) is no place to measure from: the
// next move records its own instead.
class TPointerRest {
 public:
  // Whether the move to (aX, aY) ends the saver; records the position when none is yet.
  bool MoveEnds(int aX, int aY);

 private:
  int fLastX = 0;
  int fLastY = 0;
};

// Whether two readings of the desktop are the same: its bounds and every monitor's, in order.
bool SameDesktop(const platform::TDesktop& aFirst, const platform::TDesktop& aSecond);

// Whether the saver's picture fills the primary monitor (rather than showing the chosen
// display mode's size centred on it).
bool FillsPrimaryMonitor(bool aDoModeChange, int aActScreenMode);

// Where the saver's picture lies in its form, which covers the whole desktop: the primary
// monitor (the first primary one in the desktop's list), or, given the chosen mode's size,
// that size centred on the primary monitor. A desktop without a primary monitor gives the
// whole form.
platform::TScreenRect SaverFrameBounds(const platform::TDesktop& aDesktop,
                                       std::optional<platform::TScreenRect> aChosenSize);

// The desktop as a window that covers aArea of it sees it: its bounds are aArea, and its
// monitors are those that reach into aArea, each cut to it, in their order.
platform::TDesktop DesktopWithin(const platform::TDesktop& aDesktop, platform::TScreenRect aArea);

// The saver's pictures in its form, one frame each: on the primary monitor only as
// SaverFrameBounds gives it, or, for every monitor, one per monitor of the desktop in the
// desktop's order, each covering its monitor, the primary one as SaverFrameBounds gives it
// (the chosen display mode applies to the primary monitor alone). A desktop without monitors
// gives the whole form.
std::vector<platform::TScreenRect> SaverFramesBounds(
    const platform::TDesktop& aDesktop, bool aEveryMonitor,
    std::optional<platform::TScreenRect> aChosenSize);

}  // namespace qm::shell
