/*
 * Hands on the language identifier Windows reports for the user's interface.
 */
#include "platform/display_language.h"

#include <windows.h>

namespace qm::platform {

std::uint16_t UserInterfaceLanguage() {
  return GetUserDefaultUILanguage();
}

}  // namespace qm::platform
