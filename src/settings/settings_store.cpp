#include "settings/settings_store.h"

#include <string>

#include "base/strings.h"

namespace qm::settings {

namespace {

using platform::TRegistryRoot;
using registry::TRegistry;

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

}  // namespace

TSettingValue ReadStoredSetting(const TRegistry& aRegistry, const TSettingRow& aRow,
                                const TSettingValue& aDefault) {
  if (!aRow.fallsBackToMachine) {
    return ReadSetting(aRegistry, TRegistryRoot::rkCurrentUser, aRow, aDefault);
  }
  for (const TRegistryRoot root : {TRegistryRoot::rkCurrentUser, TRegistryRoot::rkLocalMachine}) {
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
