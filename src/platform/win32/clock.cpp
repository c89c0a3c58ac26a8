/*
 * Answers each clock query straight from Windows and keeps nothing between calls.
 */
#include "platform/clock.h"

#include <windows.h>

namespace qm::platform {

std::optional<std::uint64_t> PerformanceCounter() {
  LARGE_INTEGER counter{};
  if (!QueryPerformanceCounter(&counter)) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(counter.QuadPart);
}

// Milliseconds since the system started; the 32-bit count wraps to 0 after about 49.7 days.
std::uint32_t TickCount() {
  return GetTickCount();
}

TLocalDate LocalToday() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay};
}

}  // namespace qm::platform
