/*
 * Moves settings between the registry and typed values, with a row of the settings table giving
 * the name and the kind. Reads go through TRegistry's reader for that kind, which is handed the
 * default, and writes go to the user's root alone. A row that falls back to the machine looks in
 * the user's root and then in the machine's. A stored value can also be tested against its row's
 * kind and, where it does not fit, described in words for the user.
 */
#include "settings/settings_store.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/strings.h"
#include "registry/registry_value.h"

namespace qm::settings {

namespace {

using platform::TRegistryRoot;
using registry::TRegistry;

// aDefault must hold the alternative that aRow.kind names; otherwise std::get throws
// std::bad_variant_access.
TSettingValue ReadSetting(const TRegistry& aRegistry, TRegistryRoot aRoot, const TSettingRow& aRow,
                          const TSettingValue& aDefault) {
  switch (aRow.kind) {
    case TSettingKind::skString:
      return aRegistry.ReadString(aRoot, kSettingsKey, aRow.name, std::get<std::string>(aDefault));
    case TSettingKind::skInteger:
      return aRegistry.ReadInteger(aRoot, kSettingsKey, aRow.name,
                                   std::get<std::int32_t>(aDefault));
    case TSettingKind::skBoolean:
      return aRegistry.ReadBool(aRoot, kSettingsKey, aRow.name, std::get<bool>(aDefault));
    case TSettingKind::skSingle:
      break;
  }
  return aRegistry.ReadSingle(aRoot, kSettingsKey, aRow.name, std::get<float>(aDefault));
}

// Whether a stored value is in a form that TRegistry's read of the kind takes.
bool IsOfKind(const platform::TRegistryValue& aValue, TSettingKind aKind) {
  switch (aKind) {
    case TSettingKind::skString:
      return registry::DecodeString(aValue).has_value();
    case TSettingKind::skInteger:
    case TSettingKind::skBoolean:
      // A Boolean is checked as a number, so a value other than 0 or 1 passes here too if it
      // decodes.
      return registry::DecodeInteger(aValue).has_value();
    case TSettingKind::skSingle:
      break;
  }
  return registry::DecodeSingle(aValue).has_value();
}

// What a value of the kind is, for a message.
const char* KindText(TSettingKind aKind) {
  switch (aKind) {
    case TSettingKind::skString:
      return "a text";
    case TSettingKind::skInteger:
      return "a whole number";
    case TSettingKind::skBoolean:
      return "a number (0 for no, 1 for yes)";
    case TSettingKind::skSingle:
      break;
  }
  return "a real number (4 bytes of binary data, or a text such as \"0.5\")";
}

// A stored value as the user would look for it in the file or the registry editor.
std::string StoredText(const platform::TRegistryValue& aValue) {
  using platform::TRegistryType;
  std::string bytes;
  for (const std::uint8_t byte : aValue.data) {
    char hex[4];
    // The first byte gets no comma: 1, 0 and 255 give "01,00,ff". Four chars hold the comma, two
    // digits and the terminating zero.
    std::snprintf(hex, sizeof hex, "%s%02x", bytes.empty() ? "" : ",", byte);
    bytes += hex;
  }
  switch (aValue.type) {
    case TRegistryType::rtString:
    case TRegistryType::rtExpandString:
      if (const auto text = registry::DecodeString(aValue)) {
        return "the text \"" + *text + "\"";
      }
      // Data that does not decode as text is described by type number and size at the end.
      break;
    case TRegistryType::rtDWord:
      if (const auto number = registry::DecodeInteger(aValue)) {
        return "the DWORD " + std::to_string(*number);
      }
      break;
    case TRegistryType::rtBinary:
      // Up to 8 bytes are spelled out, which covers the 4 of a single; from 9 on only their count
      // is given.
      if (aValue.data.size() <= 8) {
        return "the binary data " + (bytes.empty() ? std::string("of no bytes") : bytes);
      }
      return "binary data of " + std::to_string(aValue.data.size()) + " bytes";
    case TRegistryType::rtMultiString:
      return "a list of texts";
    default:
      break;
  }
  return "a value of type " + std::to_string(static_cast<std::uint32_t>(aValue.type)) + " of " +
         std::to_string(aValue.data.size()) + " bytes";
}

}  // namespace

bool IsSettingStored(const TRegistry& aRegistry, const TSettingRow& aRow) {
  // Only the user's root counts here: a value found under the machine's root alone is not reported
  // as stored.
  const auto value = aRegistry.ReadValue(TRegistryRoot::rkCurrentUser, kSettingsKey, aRow.name);
  return value && IsOfKind(*value, aRow.kind);
}

std::optional<std::string> StoredValueOfAnotherKind(const TRegistry& aRegistry,
                                                    const TSettingRow& aRow) {
  const auto value = aRegistry.ReadValue(TRegistryRoot::rkCurrentUser, kSettingsKey, aRow.name);
  if (!value || IsOfKind(*value, aRow.kind)) {
    return std::nullopt;
  }
  // The result is a clause without capital or full stop: a list of texts refused for an integer
  // row gives "it is a list of texts, where a whole number belongs".
  return "it is " + StoredText(*value) + ", where " + KindText(aRow.kind) + " belongs";
}

void NoteUnusedSetting(const TRegistry& aRegistry, const TSettingRow& aRow) {
  aRegistry.NoteUnusedValue(TRegistryRoot::rkCurrentUser, kSettingsKey, aRow.name);
}

TSettingValue ReadStoredSetting(const TRegistry& aRegistry, const TSettingRow& aRow,
                                const TSettingValue& aDefault) {
  if (!aRow.fallsBackToMachine) {
    return ReadSetting(aRegistry, TRegistryRoot::rkCurrentUser, aRow, aDefault);
  }
  for (const TRegistryRoot root : {TRegistryRoot::rkCurrentUser, TRegistryRoot::rkLocalMachine}) {
    // Only strings are read here, so a row with fallsBackToMachine must be of kind skString. Trim
    // serves the test alone: a blank user's value and " Dansk" for the machine give " Dansk", its
    // leading blank included.
    std::string text = aRegistry.ReadString(root, kSettingsKey, aRow.name, "");
    if (!Trim(text).empty()) {
      return text;
    }
  }
  return aDefault;
}

void WriteStoredSetting(const TRegistry& aRegistry, const TSettingRow& aRow,
                        const TSettingValue& aValue) {
  const TRegistryRoot root = TRegistryRoot::rkCurrentUser;
  // When aValue is not of the row's kind, std::get throws before anything is written.
  switch (aRow.kind) {
    case TSettingKind::skString:
      aRegistry.WriteString(root, kSettingsKey, aRow.name, std::get<std::string>(aValue));
      return;
    case TSettingKind::skInteger:
      aRegistry.WriteInteger(root, kSettingsKey, aRow.name, std::get<std::int32_t>(aValue));
      return;
    case TSettingKind::skBoolean:
      aRegistry.WriteBool(root, kSettingsKey, aRow.name, std::get<bool>(aValue));
      return;
    case TSettingKind::skSingle:
      aRegistry.WriteSingle(root, kSettingsKey, aRow.name, std::get<float>(aValue));
      return;
  }
}

}  // namespace qm::settings
