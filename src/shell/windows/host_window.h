#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace qm::shell {

// A window handle as the screensaver host writes it on the command line: the decimal value of
// its 32 significant bits. Null without one.
inline HWND HostWindowOf(std::optional<std::int64_t> aHandle) {
  if (!aHandle) {
    return nullptr;
  }
  return reinterpret_cast<HWND>(
      static_cast<std::intptr_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(*aHandle))));
}

}  // namespace qm::shell
