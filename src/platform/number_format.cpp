/*
 * Reads the locale's settings on first use, then shares one modifiable object.
 */
#include "platform/number_format.h"

namespace qm::platform {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings = LocaleFormatSettings();
  return settings;
}

}  // namespace qm::platform
