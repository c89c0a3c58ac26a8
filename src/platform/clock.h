#pragma once

#include <cstdint>
#include <optional>

namespace qm::platform {

// The system's high-resolution counter, or nullopt where the system has none.
std::optional<std::uint64_t> PerformanceCounter();

// A day of the local calendar.
struct TLocalDate {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// Today in the system's local time.
TLocalDate LocalToday();

// Milliseconds since some fixed moment (the system's start on Windows); wraps around.
std::uint32_t TickCount();

}  // namespace qm::platform
