/*
 * Turns a setting's value into text according to the kind it holds, independently of the locale.
 */
#include "settings/setting_value.h"

#include <charconv>

namespace qm::settings {

std::string SettingValueText(const TSettingValue& aValue) {
  switch (KindOf(aValue)) {
    case TSettingKind::skString:
      return std::get<std::string>(aValue);
    case TSettingKind::skInteger:
      return std::to_string(std::get<std::int32_t>(aValue));
    case TSettingKind::skBoolean:
      return std::get<bool>(aValue) ? "true" : "false";
    case TSettingKind::skSingle:
      break;
  }
  // The shortest text that reads back as the same single.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, std::get<float>(aValue));
  // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
  return std::string(text, result.ptr);
}

}  // namespace qm::settings
