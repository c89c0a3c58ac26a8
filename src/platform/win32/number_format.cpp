#include "platform/number_format.h"

#include <windows.h>

#include "platform/win32/wide_string.h"

namespace qm::platform {

namespace {

// One of the user's locale settings, or aDefault where it cannot be read.
std::string UserLocaleInfo(LCTYPE aType, const char* aDefault) {
  wchar_t text[16];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, aType, text, 16);
  if (length <= 0) {
    return aDefault;
  }
  return win32::FromWide(std::wstring(text, static_cast<size_t>(length - 1)));
}

}  // namespace

TFormatSettings LocaleFormatSettings() {
  return {UserLocaleInfo(LOCALE_SDECIMAL, "."), UserLocaleInfo(LOCALE_STHOUSAND, ",")};
}

}  // namespace qm::platform
