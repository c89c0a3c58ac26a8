#pragma once

#include "settings/settings_table.h"

namespace qm::scene {
class TfraMobile;
}

namespace qm::data {

class TdatMobile;

// The property that keeps each setting of the settings table: one of the data module's own
// for a row of the data module's place, one of the scene frame's for the others. A row without
// such a property, or whose property is of another kind, raises std::logic_error at the first
// use.

// The value where the row's place keeps it.
settings::TSettingValue GetSetting(const settings::TSettingRow& aRow, const TdatMobile& aModule,
                                   const scene::TfraMobile& aFrame);
// Sets the value where the row's place keeps it, through the property's setter. The value
// must be of the row's kind.
void SetSetting(const settings::TSettingRow& aRow, TdatMobile& aModule, scene::TfraMobile& aFrame,
                const settings::TSettingValue& aValue);

}  // namespace qm::data
