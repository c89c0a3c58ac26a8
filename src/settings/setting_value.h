#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace qm::settings {

// The four kinds of setting, in the order of the alternatives of TSettingValue.
enum class TSettingKind { skString = 0, skInteger = 1, skBoolean = 2, skSingle = 3 };

// A setting's value: a string, a 32-bit signed integer (also the enumerations and the colour),
// a Boolean or a single.
using TSettingValue = std::variant<std::string, std::int32_t, bool, float>;

// The kind that a value holds.
inline TSettingKind KindOf(const TSettingValue& aValue) {
  return static_cast<TSettingKind>(aValue.index());
}

// A value as text: a string as it is, an integer in decimal, "true" or "false", a single in
// the shortest form that reads back as the same number ("0.7").
std::string SettingValueText(const TSettingValue& aValue);

}  // namespace qm::settings
