#pragma once

#include <X11/Xlib.h>

namespace qm::platform::x11 {

// Whether the X server has powered its monitors down (the DPMS extension: enabled, and at
// standby, suspend or off). A server without the extension, or with DPMS disabled, keeps its
// monitors on as far as the program can tell.
bool MonitorsPoweredDown(Display* aDisplay);

}  // namespace qm::platform::x11
