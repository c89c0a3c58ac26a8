#pragma once

#include "base/format_float.h"

namespace qm::platform {

// The separators of the user's number format: the user's locale settings on Windows, the
// numeric locale of the environment (LC_ALL, LC_NUMERIC, LANG) elsewhere. Where the locale
// cannot be read, the C locale's: "." and no thousands separator.
TFormatSettings LocaleFormatSettings();

// The number format of the process: the locale's, read on first use. A program (or a test)
// may put its own in its place.
TFormatSettings& FormatSettings();

}  // namespace qm::platform
