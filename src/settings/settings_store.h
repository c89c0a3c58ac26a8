#pragma once

#include <optional>
#include <string>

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

// Whether the user's value of the row's setting is stored in a form its kind is read from.
bool IsSettingStored(const registry::TRegistry& aRegistry, const TSettingRow& aRow);

// A value that is stored as the user's under the row's name but in no form the row's kind is
// read from (a text that is no number where a number belongs), which ReadStoredSetting passes
// over: why, for the user ("it is the text \"Pellar\", where a whole number belongs"). nullopt
// when nothing is stored or the value can be read.
std::optional<std::string> StoredValueOfAnotherKind(const registry::TRegistry& aRegistry,
                                                    const TSettingRow& aRow);

// Tells the store that the user's value of the row's setting is not used, so that the next
// save, which writes the setting anew, does not lose it unseen (TRegistry::NoteUnusedValue).
void NoteUnusedSetting(const registry::TRegistry& aRegistry, const TSettingRow& aRow);

// Stores aValue, of the row's kind, as the user's value of the row's setting. A write that
// fails raises ERegistryError.
void WriteStoredSetting(const registry::TRegistry& aRegistry, const TSettingRow& aRow,
                        const TSettingValue& aValue);

}  // namespace qm::settings
