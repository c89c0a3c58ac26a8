// The data module's settings: read from and written to the user's key, as the settings table
// lists them, and handed to the properties that keep them.

#include <string_view>

#include "data/data_module.h"
#include "data/setting_binding.h"
#include "platform/display_language.h"
#include "scene/mobile_frame.h"
#include "settings/settings_store.h"

namespace qm::data {

namespace {

using settings::TSettingPlace;
using settings::TSettingRow;
using settings::TSettingValue;

// The preview's background: red 0, green 102, blue 153.
constexpr TColor kPreviewBackcolor = 0x996600;

}  // namespace

std::string LanguageOfLanguageId(std::uint16_t aLanguageId) {
  // Primary language identifiers of the Windows API (LANG_DANISH and so on).
  static const struct {
    std::uint16_t primary;
    const char* language;
  } kLanguages[] = {
      {0x06, "Dansk"},
      {0x07, "Deutsch"},
      {0x09, "English"},
      {0x0C,
       "Fran\xC3\xA7"
       "ais"},
      {0x10, "Italiano"},
  };
  for (const auto& entry : kLanguages) {
    if ((aLanguageId & 0x3FF) == entry.primary) {
      return entry.language;
    }
  }
  return "";
}

void TdatMobile::LoadSettings(scene::TfraMobile& aMobileFrame, bool isPreviewMode) {
  if (fEnvironment.smoothEdgesByDefault) {
    aMobileFrame.SetSmoothEdges(fEnvironment.smoothEdgesByDefault());
  }
  for (const TSettingRow& row : settings::SettingsTable()) {
    if (isPreviewMode && row.place == TSettingPlace::spFrameBackground) {
      continue;
    }
    // The module's own settings default to the row's value, the frame's to what the frame
    // shows now, so that with nothing stored the frame keeps its values.
    TSettingValue byDefault =
        row.IsFrameSetting() ? GetSetting(row, *this, aMobileFrame) : row.defaultValue;
    // The language: where nothing is stored, the system's where the options speak it.
    if (std::string_view(row.name) == "Language") {
      const std::string system =
          LanguageOfLanguageId(fEnvironment.displayLanguage ? *fEnvironment.displayLanguage
                                                            : platform::UserInterfaceLanguage());
      if (!system.empty()) {
        byDefault = system;
      }
    }
    if (const auto unread = settings::StoredValueOfAnotherKind(fRegistry, row)) {
      // A value of another kind is passed over as a missing one, but not unseen: the user is
      // told once, and the store keeps it where it keeps copies before the next save.
      settings::NoteUnusedSetting(fRegistry, row);
      if (fEnvironment.warn && fWarnedSettings.insert(row.name).second) {
        fEnvironment.warn("The stored value \"" + std::string(row.name) +
                          "\" is not used: " + *unread + ".");
      }
    }
    const TSettingValue value = settings::ReadStoredSetting(fRegistry, row, byDefault);
    // A default that the machine chooses (the driver's smooth edges; the language of the
    // machine-wide key or of the system) is no choice of the user's while the user's key holds
    // nothing: noted, so that saving leaves it unwritten unless it is changed.
    if (row.defaultNote != nullptr) {
      if (settings::IsSettingStored(fRegistry, row)) {
        fMachineDefaults.erase(row.name);
      } else {
        fMachineDefaults.insert_or_assign(row.name, value);
      }
    }
    if (!settings::IsAllowedValue(row, value)) {
      // A stored value that the setting cannot take never reaches the property: a number that
      // names none of the four models ("MobileModel" outside 0 to 3), which the frame could not
      // build, or a single that is no number or outside its slider's range, which would empty
      // the picture. The property keeps its current value (with nothing else stored, the
      // default), and the remaining settings are read as usual.
      if (fEnvironment.warn && fWarnedSettings.insert(row.name).second) {
        const std::string allowed = settings::AllowedValuesText(row);
        fEnvironment.warn("The stored value \"" + std::string(row.name) + "\" (" +
                          settings::SettingValueText(value) + ") is not one it can take" +
                          (allowed.empty() ? std::string() : " (" + allowed + ")") +
                          "; it is not used.");
      }
      continue;
    }
    try {
      SetSetting(row, *this, aMobileFrame, value);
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
  // Every value every time, whether it changed or not; but not a default that the machine
  // chose (smooth edges where the driver can afford them), which would stick as the user's
  // choice on another machine.
  for (const TSettingRow& row : settings::SettingsTable()) {
    const TSettingValue value = GetSetting(row, *this, aMobileFrame);
    const auto machineDefault = fMachineDefaults.find(row.name);
    if (machineDefault != fMachineDefaults.end() && machineDefault->second == value &&
        fChosenSettings.count(row.name) == 0) {
      continue;
    }
    settings::WriteStoredSetting(fRegistry, row, value);
  }
}

void TdatMobile::NoteChosenSetting(const settings::TSettingRow& aRow) {
  fChosenSettings.insert(aRow.name);
}

}  // namespace qm::data
