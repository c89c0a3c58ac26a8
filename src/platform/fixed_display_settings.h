#pragma once

#include <memory>

#include "platform/display_settings.h"

namespace qm::platform {

// A display whose mode cannot be changed or listed beyond the one it has: for running without
// a display (drawing into files) and inside a window that another program owns. Switching to
// its own mode succeeds and does nothing; any other mode is refused.
std::unique_ptr<TDisplaySettings> CreateFixedDisplaySettings(const TDisplayMode& aMode);

}  // namespace qm::platform
