#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/exception.h"
#include "settings/settings_table.h"

namespace qm::shell {

// The pause after each frame of the Linux program's window, in microseconds, when --delay does
// not give one.
inline constexpr int kDefaultDelayMicroseconds = 20000;

// A command-line value that the option does not take. The message names the option and says
// what it takes.
class EOptionError : public Exception {
 public:
  explicit EOptionError(const std::string& aMessage) : Exception("EOptionError", aMessage) {}
};

// A setting given on the command line, for this run.
struct TSettingOption {
  const settings::TSettingRow* row;
  settings::TSettingValue value;
};

// The Linux program's option of a setting: "--view-distance" for "ViewDistance".
std::string SettingOptionName(const settings::TSettingRow& aRow);

// The setting of an option, or nullptr. "--model" is a shorter spelling of "--mobile-model".
const settings::TSettingRow* FindSettingOption(std::string_view aOption);

// The value that aText gives the setting of aOption:
// - a string: the text as it is;
// - a Boolean: true, yes, on or 1, or false, no, off or 0, in any case;
// - an enumeration: the name of a value, in any case, or its number;
// - a colour: "#RRGGBB" (a number alone is refused);
// - a single with a slider: a number ("." as the decimal separator) from the slider's minimum
//   to its maximum;
// - the seed of the generated mobile: a whole number from 0 to 2147483647;
// - another integer: a whole number of 32 bits.
// Anything else raises EOptionError.
settings::TSettingValue ParseSettingOption(const settings::TSettingRow& aRow,
                                           const std::string& aOption, const std::string& aText);

// The settings that "--model TEXT" (or "--mobile-model TEXT") gives: the model of a value's
// name or number as ParseSettingOption reads it, and for any other text the design of that
// name ("MobileDesign" TEXT, then the model Design). An empty text raises EOptionError.
std::vector<TSettingOption> ParseModelOption(const std::string& aOption, const std::string& aText);
// Whether a row is the one of "--model".
bool IsModelOption(const settings::TSettingRow& aRow);

// aSettings in the order they take effect: the table's, as the stored settings are loaded,
// whatever the order of the options, so that the seed and the design are in place when the
// model builds the mobile. Of a setting given more than once, the last given comes last.
std::vector<TSettingOption> InTableOrder(std::vector<TSettingOption> aSettings);

// The help of the settings' options, in the table's order: each option with its argument,
// what it sets, the values it takes and the value of a fresh start.
std::string SettingsOptionsUsage();

// What the option of a setting takes, as a phrase: "a number from 0.1 to 4", "Calvane, Pellar,
// Stellor or Ondrel, or a number from 0 to 3".
std::string TakesText(const settings::TSettingRow& aRow);
// The short form of the values for a help line ("0.1 to 4"); empty for a text.
std::string ValuesText(const settings::TSettingRow& aRow);
// A value as the option takes it: an enumeration's name, a colour as #RRGGBB, else the
// setting's own text.
std::string OptionValueText(const settings::TSettingRow& aRow,
                            const settings::TSettingValue& aValue);
// The value of a fresh start as the option takes it.
std::string DefaultText(const settings::TSettingRow& aRow);
// The placeholder of the option's argument in the help: NAME, COLOUR, BOOL, N, X or TEXT.
const char* ArgumentName(const settings::TSettingRow& aRow);

// "#RRGGBB" for a colour in the 0x00BBGGRR form.
std::string ColorText(TColor aColor);

}  // namespace qm::shell
