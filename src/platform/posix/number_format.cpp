#include "platform/number_format.h"

#include <locale.h>
#include <clocale>

namespace qm::platform {

TFormatSettings LocaleFormatSettings() {
  // The environment's numeric locale, for this thread only while it is read: the process's
  // own locale stays as it is.
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) {
    numeric = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  }
  TFormatSettings settings{".", ""};
  if (numeric == static_cast<locale_t>(nullptr)) {
    return settings;
  }
  const locale_t previous = uselocale(numeric);
  const std::lconv* conventions = std::localeconv();
  if (conventions->decimal_point != nullptr && *conventions->decimal_point != '\0') {
    settings.DecimalSeparator = conventions->decimal_point;
  }
  if (conventions->thousands_sep != nullptr) {
    settings.ThousandSeparator = conventions->thousands_sep;
  }
  uselocale(previous);
  freelocale(numeric);
  return settings;
}

}  // namespace qm::platform
