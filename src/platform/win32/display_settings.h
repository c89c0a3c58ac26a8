#pragma once

#include <memory>

#include "platform/display_settings.h"

namespace qm::platform::win32 {

// EnumDisplaySettingsW and ChangeDisplaySettingsW on the primary display.
std::unique_ptr<TDisplaySettings> CreateDisplaySettings();

}  // namespace qm::platform::win32
