/*
 * Reports monitors as powered down only after a successful DPMSInfo answer; a failed or
 * unsupported query counts as monitors that are on.
 */
#include "platform/x11/display_power.h"

#include <X11/Xmd.h>
#include <X11/extensions/dpms.h>

namespace qm::platform::x11 {

bool MonitorsPoweredDown(Display* aDisplay) {
  int events = 0;
  int errors = 0;
  if (!DPMSQueryExtension(aDisplay, &events, &errors) || !DPMSCapable(aDisplay)) {
    return false;
  }
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  if (!DPMSInfo(aDisplay, &level, &enabled)) {
    return false;
  }
  return enabled && level != DPMSModeOn;
}

}  // namespace qm::platform::x11
