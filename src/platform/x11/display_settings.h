#pragma once

#include <memory>

#include "platform/display_settings.h"

struct _XDisplay;

namespace qm::platform::x11 {

// The screen sizes and rates that the X server's RandR extension offers for the default
// screen of aDisplay (nullptr: open the display that DISPLAY names, for as long as the
// object lives). Bits per pixel are the screen's depth.
std::unique_ptr<TDisplaySettings> CreateDisplaySettings(_XDisplay* aDisplay = nullptr);

}  // namespace qm::platform::x11
