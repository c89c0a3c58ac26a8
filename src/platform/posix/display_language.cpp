/*
 * Reports 0 as the interface language, whatever the system is set to.
 */
#include "platform/display_language.h"

namespace qm::platform {

std::uint16_t UserInterfaceLanguage() {
  return 0;
}

}  // namespace qm::platform
