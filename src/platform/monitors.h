#pragma once

#include <vector>

namespace qm::platform {

// A rectangle of the virtual desktop, in pixels.
struct TScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

struct TMonitor {
  TScreenRect Bounds;
  bool Primary = false;
};

// The desktop across all monitors and the monitors in the system's order.
struct TDesktop {
  TScreenRect Bounds;
  std::vector<TMonitor> Monitors;
};

TDesktop ReadDesktop();

}  // namespace qm::platform
