// The data module's settings: read from and written to the user's key, as the settings table
// lists them.

#include <string>

#include "base/strings.h"
#include "data/data_module.h"
#include "data/settings_table.h"
#include "scene/mobile_frame.h"

namespace qm::data {

namespace {

using platform::TRegistryRoot;
using registry::TRegistry;

// The preview's background: red 0, green 102, blue 153.
constexpr TColor kPreviewBackcolor = 0x996600;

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

// The user's value. A row that falls back takes, when the user's value is blank, the
// machine-wide one and, when that is blank too, its default; a value that is not blank is
// taken exactly as it is stored.
TSettingValue ReadUserSetting(const TRegistry& aRegistry, const TSettingRow& aRow,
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

void WriteSetting(const TRegistry& aRegistry, const TSettingRow& aRow,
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

}  // namespace

void TdatMobile::LoadSettings(scene::TfraMobile& aMobileFrame, bool isPreviewMode) {
  if (fEnvironment.smoothEdgesByDefault) {
    aMobileFrame.SetSmoothEdges(fEnvironment.smoothEdgesByDefault());
  }
  for (const TSettingRow& row : SettingsTable()) {
    if (isPreviewMode && row.place == TSettingPlace::spFrameBackground) {
      continue;
    }
    // The module's own settings default to the row's value, the frame's to what the frame
    // shows now, so that with nothing stored the frame keeps its values.
    const TSettingValue value = ReadUserSetting(
        fRegistry, row, row.IsFrameSetting() ? row.Get(*this, aMobileFrame) : row.defaultValue);
    if (row.accepts != nullptr && !row.accepts(value)) {
      // A stored number that names none of the four models ("MobileModel" outside 0 to 3)
      // never reaches the frame, which could not build it: the frame keeps its current model
      // and its mobile, and the remaining settings are read as usual.
      continue;
    }
    try {
      row.Set(*this, aMobileFrame, value);
    } catch (const Exception& e) {
      // A stored model whose files cannot be read: the frame keeps the model it shows, the
      // frame's error display says why, and the remaining settings are read as usual.
      if (aMobileFrame.OnError) {
        aMobileFrame.OnError(e);
      }
    }
  }
  if (isPreviewMode) {
    aMobileFrame.SetEnvironmentStyle(scene::esMonochrome);
    aMobileFrame.SetBackcolor(kPreviewBackcolor);
  }
}

void TdatMobile::SaveSettings(scene::TfraMobile& aMobileFrame) {
  // Every value every time, whether it changed or not.
  for (const TSettingRow& row : SettingsTable()) {
    WriteSetting(fRegistry, row, row.Get(*this, aMobileFrame));
  }
}

}  // namespace qm::data
