#pragma once

#include <cstdint>
#include <optional>

namespace qm::platform {

// The system's high-resolution counter, or nullopt where the system has none.
std::optional<std::uint64_t> PerformanceCounter();

// Milliseconds since some fixed moment (the system's start on Windows); wraps around.
std::uint32_t TickCount();

}  // namespace qm::platform
