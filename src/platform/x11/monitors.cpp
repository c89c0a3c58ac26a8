#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "platform/monitors.h"

namespace qm::platform {

// The X screen of the display that DISPLAY names, and its monitors as RandR lists them; a
// screen without that list (or an X server without RandR) is one primary monitor. No display:
// no monitors and an empty desktop.
TDesktop ReadDesktop() {
  TDesktop desktop;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return desktop;
  }
  const int screen = DefaultScreen(display);
  desktop.Bounds = {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  int eventBase = 0;
  int errorBase = 0;
  int count = 0;
  XRRMonitorInfo* monitors = nullptr;
  if (XRRQueryExtension(display, &eventBase, &errorBase)) {
    monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
  }
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    if (m.width > 0 && m.height > 0) {
      desktop.Monitors.push_back({{m.x, m.y, m.width, m.height}, m.primary != 0});
    }
  }
  if (monitors != nullptr) {
    XRRFreeMonitors(monitors);
  }
  if (desktop.Monitors.empty()) {
    desktop.Monitors.push_back({desktop.Bounds, true});
  }
  // Without a primary output, the first monitor is the one desktops treat as primary.
  bool primary = false;
  for (const TMonitor& monitor : desktop.Monitors) {
    primary = primary || monitor.Primary;
  }
  desktop.Monitors.front().Primary = desktop.Monitors.front().Primary || !primary;
  XCloseDisplay(display);
  return desktop;
}

}  // namespace qm::platform
