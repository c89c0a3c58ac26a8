#pragma once

#include <cstdint>

namespace qm::platform {

// The language of the system's interface for the user, as a Windows language identifier
// (primary language in the low ten bits, e.g. 0x0407 German of Germany); 0 where the system
// has none to give (elsewhere than on Windows).
std::uint16_t UserInterfaceLanguage();

}  // namespace qm::platform
