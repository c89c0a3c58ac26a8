#pragma once

#include "registry/registry.h"
#include "settings/settings_table.h"

namespace qm::settings {

// The key of the settings, under the machine's root for the data locations and under the
// user's root for the user's settings.
inline constexpr const char* kSettingsKey = "Software\\ardyn\\QuillmarScreensaver";

// The user's stored value of the row's setting, aDefault where none is stored. A row that falls
// back to the machine takes, when the user's value is blank (trimmed of blanks and control
// characters), the machine-wide one and, when that is blank too, aDefault; a value that is not
// blank is taken exactly as it is stored.
TSettingValue ReadStoredSetting(const registry::TRegistry& aRegistry, const TSettingRow& aRow,
                                const TSettingValue& aDefault);

// Stores aValue, of the row's kind, as the user's value of the row's setting. A write that
// fails raises ERegistryError.
void WriteStoredSetting(const registry::TRegistry& aRegistry, const TSettingRow& aRow,
                        const TSettingValue& aValue);

}  // namespace qm::settings
