/*
 * Derives a command line option from each row of the settings table: its name, its parser, its
 * error message and its help entry. A caller finds the row for an option and then has the text
 * parsed into a value; a text that does not fit ends in EOptionError. The functions that deal with
 * values test a row in the same order, enumeration, then colour, then slider or kind, because
 * enumerations and colours are held as integers and would otherwise pass for plain numbers. The
 * model option has a parser of its own, which can yield two settings.
 */
#include "shell/linux/settings_options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

#include "base/strings.h"
#include "registry/registry_value.h"

namespace qm::shell {

namespace {

using settings::TSettingKind;
using settings::TSettingRow;
using settings::TSettingValue;

// The shorter spelling of "--mobile-model", which the program had first.
constexpr std::string_view kModelAlias = "--model";
constexpr std::string_view kModelOption = "--mobile-model";

// The seed of the generated mobile is kept as an unsigned number: a negative one would stand
// for a seed of four thousand million.
constexpr const char* kSeedSetting = "MobileSeed";

// Compares addresses, not names, so aRow must be the table's own row: a copy of it would not count
// as the seed.
bool IsSeed(const TSettingRow& aRow) {
  return &aRow == settings::FindSetting(kSeedSetting);
}

// Where the descriptions of the help begin, and the width they are wrapped to.
constexpr size_t kHelpColumn = 24;
constexpr size_t kHelpWidth = 79;

// IsOneOf takes arrays of exactly four words, so a word added here needs its parameter type
// changed too.
constexpr const char* kTrueWords[] = {"true", "yes", "on", "1"};
constexpr const char* kFalseWords[] = {"false", "no", "off", "0"};

bool IsEnumeration(const TSettingRow& aRow) {
  return !aRow.valueNames.empty();
}

// "Calvane, Pellar, Stellor or Ondrel".
std::string ValueNamesText(const TSettingRow& aRow) {
  std::string text;
  for (size_t i = 0; i < aRow.valueNames.size(); ++i) {
    if (i > 0) {
      text += i + 1 == aRow.valueNames.size() ? " or " : ", ";
    }
    text += aRow.valueNames[i];
  }
  return text;
}

bool IsOneOf(const std::string& aText, const char* const (&aWords)[4]) {
  for (const char* word : aWords) {
    if (SameText(aText, word)) {
      return true;
    }
  }
  return false;
}

// "#RRGGBB" only: a number alone is refused, since it reads as red, green and blue to one user
// and as the stored 0x00BBGGRR to another.
std::optional<TColor> ParseColor(const std::string& aText) {
  if (aText.size() != 7 || aText[0] != '#') {
    return std::nullopt;
  }
  unsigned rgb = 0;
  for (size_t i = 1; i < aText.size(); ++i) {
    const char c = aText[i];
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
    // Each digit moves the earlier ones up by four bits: "#336699" goes 0x3, 0x33, 0x336 and so on
    // to 0x336699. A letter counts from 10, so 'c' gives 12.
    rgb = rgb * 16 +
          static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                    ? c - '0'
                                    : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return RGBColor(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

// aText wrapped to the help's width, every line after the first indented to its column.
std::string Wrapped(std::string aLine, const std::string& aText) {
  // Keeps at least two spaces before the description: a line of 22 characters is padded to 24,
  // while one of 23 stays alone and the description starts on the next line.
  if (aLine.size() + 1 >= kHelpColumn) {
    aLine += "\n";
    aLine += std::string(kHelpColumn, ' ');
  } else {
    aLine.resize(kHelpColumn, ' ');
  }
  std::istringstream words(aText);
  std::string word;
  size_t column = kHelpColumn;
  bool first = true;
  while (words >> word) {
    // With column at 70, a word of 8 still fits, as 70 + 1 + 8 is 79; a word of 9 moves to the
    // next line. The first word of a line is never moved, so one wider than the whole column just
    // runs over instead of leaving an empty line.
    if (!first && column + 1 + word.size() > kHelpWidth) {
      aLine += "\n" + std::string(kHelpColumn, ' ');
      column = kHelpColumn;
      first = true;
    }
    if (!first) {
      aLine += ' ';
      ++column;
    }
    aLine += word;
    column += word.size();
    first = false;
  }
  return aLine + "\n";
}

}  // namespace

// What an option takes, as its error message and its help say it.
std::string TakesText(const TSettingRow& aRow) {
  // With four names the range reads "from 0 to 3", the same positions that ParseSettingOption
  // accepts in place of a name.
  if (IsEnumeration(aRow)) {
    return ValueNamesText(aRow) + ", or a number from 0 to " +
           std::to_string(aRow.valueNames.size() - 1);
  }
  if (aRow.isColor) {
    return "a colour as #RRGGBB, red, green and blue in two hexadecimal digits each (as "
           "#336699)";
  }
  if (aRow.slider) {
    return "a number from " + settings::SettingValueText(aRow.slider->min) + " to " +
           settings::SettingValueText(aRow.slider->max);
  }
  switch (aRow.kind) {
    case TSettingKind::skBoolean:
      return "true or false (also yes or no, on or off, 1 or 0)";
    case TSettingKind::skInteger:
      // These bounds repeat the ones ParseSettingOption checks for the seed; change both together,
      // or the message will tell of a range that is not the one applied.
      return IsSeed(aRow) ? "a whole number from 0 to " +
                                std::to_string(std::numeric_limits<std::int32_t>::max())
                          : "a whole number";
    case TSettingKind::skSingle:
      return "a number";
    case TSettingKind::skString:
      break;
  }
  return "a text";
}

// The short form of the values for the help.
std::string ValuesText(const TSettingRow& aRow) {
  if (IsEnumeration(aRow)) {
    return ValueNamesText(aRow);
  }
  if (aRow.isColor) {
    return "#RRGGBB";
  }
  if (aRow.slider) {
    return settings::SettingValueText(aRow.slider->min) + " to " +
           settings::SettingValueText(aRow.slider->max);
  }
  return aRow.kind == TSettingKind::skBoolean ? "true or false" : "";
}

std::string DefaultText(const TSettingRow& aRow) {
  std::string text = OptionValueText(aRow, aRow.defaultValue);
  // An empty default would leave "(default )" in the help.
  if (text.empty()) {
    text = "none";
  }
  return aRow.defaultNote != nullptr ? text + " (" + aRow.defaultNote + ")" : text;
}

// The reverse of ParseSettingOption for display. For an enumeration the value must hold an integer
// that is a valid position in valueNames, since it is used as the index unchecked.
std::string OptionValueText(const TSettingRow& aRow, const TSettingValue& aValue) {
  if (IsEnumeration(aRow)) {
    const auto index = static_cast<size_t>(std::get<std::int32_t>(aValue));
    return aRow.valueNames[index];
  }
  if (aRow.isColor) {
    return ColorText(static_cast<TColor>(std::get<std::int32_t>(aValue)));
  }
  return settings::SettingValueText(aValue);
}

const char* ArgumentName(const TSettingRow& aRow) {
  if (IsEnumeration(aRow)) {
    return "NAME";
  }
  if (aRow.isColor) {
    return "COLOUR";
  }
  switch (aRow.kind) {
    case TSettingKind::skBoolean:
      return "BOOL";
    case TSettingKind::skInteger:
      return "N";
    case TSettingKind::skSingle:
      return "X";
    case TSettingKind::skString:
      break;
  }
  return "TEXT";
}

namespace {

// Being noreturn, it lets callers use an optional right after the check that refuses an empty one,
// and lets the boolean case end without a break. aOption is the spelling passed in, so the message
// can show the alias the user typed.
[[noreturn]] void Refuse(const TSettingRow& aRow, const std::string& aOption,
                         const std::string& aText) {
  throw EOptionError(aOption + " takes " + TakesText(aRow) + ", not \"" + aText + "\"");
}

}  // namespace

// Puts a hyphen before every capital but a leading one and lowers it: "MobileSeed" becomes
// "--mobile-seed". Capitals in a row are split one by one, so "AB" would give "--a-b".
std::string SettingOptionName(const TSettingRow& aRow) {
  std::string option = "--";
  for (const char* c = aRow.name; *c != '\0'; ++c) {
    if (std::isupper(static_cast<unsigned char>(*c))) {
      if (c != aRow.name) {
        option += '-';
      }
      option += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    } else {
      option += *c;
    }
  }
  return option;
}

// The match is exact, case included, against names built afresh from the table. The result points
// into the table, which is what lets IsSeed and IsModelOption compare addresses; an unknown option
// gives nullptr.
const TSettingRow* FindSettingOption(std::string_view aOption) {
  if (aOption == kModelAlias) {
    aOption = kModelOption;
  }
  for (const TSettingRow& row : settings::SettingsTable()) {
    if (SettingOptionName(row) == aOption) {
      return &row;
    }
  }
  return nullptr;
}

TSettingValue ParseSettingOption(const TSettingRow& aRow, const std::string& aOption,
                                 const std::string& aText) {
  if (IsEnumeration(aRow)) {
    // Names are tried before numbers, so a name that looks like a number would win over the
    // position it spells.
    for (size_t i = 0; i < aRow.valueNames.size(); ++i) {
      if (SameText(aText, aRow.valueNames[i])) {
        return static_cast<std::int32_t>(i);
      }
    }
    const std::optional<std::int64_t> number = registry::TextToInt64(aText);
    // The range is checked on the 64-bit number, before the cast: 4294967296 narrowed first would
    // become 0 and pass for the first name.
    if (!number || *number < 0 || *number >= static_cast<std::int64_t>(aRow.valueNames.size())) {
      Refuse(aRow, aOption, aText);
    }
    return static_cast<std::int32_t>(*number);
  }
  if (aRow.isColor) {
    const std::optional<TColor> color = ParseColor(aText);
    if (!color) {
      Refuse(aRow, aOption, aText);
    }
    return static_cast<std::int32_t>(*color);
  }
  switch (aRow.kind) {
    case TSettingKind::skString:
      return aText;
    case TSettingKind::skBoolean:
      if (IsOneOf(aText, kTrueWords)) {
        return true;
      }
      if (IsOneOf(aText, kFalseWords)) {
        return false;
      }
      Refuse(aRow, aOption, aText);
    case TSettingKind::skInteger: {
      const std::optional<std::int64_t> number = registry::TextToInt64(aText);
      // A seed starts at 0, any other integer at the lowest 32-bit value; the upper bound is the
      // same for both.
      const std::int64_t least = IsSeed(aRow) ? 0 : std::numeric_limits<std::int32_t>::min();
      if (!number || *number < least || *number > std::numeric_limits<std::int32_t>::max()) {
        Refuse(aRow, aOption, aText);
      }
      return static_cast<std::int32_t>(*number);
    }
    case TSettingKind::skSingle:
      break;
  }
  const std::optional<float> number = registry::TextToSingle(aText);
  // Reached by skSingle alone, as the other kinds return or throw inside the switch. Text that is
  // a number can still be refused here, when the settings do not allow that value for the row.
  if (!number || !settings::IsAllowedValue(aRow, *number)) {
    Refuse(aRow, aOption, aText);
  }
  return *number;
}

// Holds for the row reached by either spelling, since FindSettingOption turns the alias into the
// full name before it searches.
bool IsModelOption(const TSettingRow& aRow) {
  return FindSettingOption(kModelOption) == &aRow;
}

// Tries the text as a model name or number first, and only when that is refused takes it as the
// name of a design. So a number out of range, such as "-1", also ends up as a design name. The
// table must have the row for kModelOption, because its pointer is used without a test.
std::vector<TSettingOption> ParseModelOption(const std::string& aOption, const std::string& aText) {
  const TSettingRow* model = FindSettingOption(kModelOption);
  try {
    return {{model, ParseSettingOption(*model, aOption, aText)}};
  } catch (const EOptionError&) {
    // A blank text cannot name a design, so it is refused with a message that mentions designs as
    // well, which the one from Refuse does not.
    if (Trim(aText).empty()) {
      throw EOptionError(aOption + " takes " + TakesText(*model) + " or the name of a design");
    }
  }
  // The position of "Design" among the choices; if the names are reordered, the assertion stops
  // the build before another model could be set by mistake.
  constexpr std::int32_t kDesign = 5;
  static_assert(std::string_view(settings::kMobileChoiceNames[kDesign]) == "Design");
  // The name first: the model, set after it, builds the design once.
  return {{settings::FindSetting("MobileDesign"), aText}, {model, kDesign}};
}

// Every row pointer must point into the settings table, as its distance from the start is the sort
// key. The sort is stable, so an option given twice keeps its two values in the order given.
std::vector<TSettingOption> InTableOrder(std::vector<TSettingOption> aSettings) {
  const std::span<const TSettingRow> table = settings::SettingsTable();
  std::stable_sort(aSettings.begin(), aSettings.end(),
                   [&](const TSettingOption& aLeft, const TSettingOption& aRight) {
                     return aLeft.row - table.data() < aRight.row - table.data();
                   });
  return aSettings;
}

std::string SettingsOptionsUsage() {
  std::string usage;
  for (const TSettingRow& row : settings::SettingsTable()) {
    const std::string option = SettingOptionName(row);
    std::string text =
        row.windowsOnly ? std::string("Windows only: ") + row.help : std::string(row.help);
    const std::string values = ValuesText(row);
    // Plain numbers and texts have no short form, and their help goes straight on to the default.
    if (!values.empty()) {
      text += "; " + values;
    }
    text += " (default " + DefaultText(row) + ")";
    usage += Wrapped("  " + option + " " + ArgumentName(row), text);
    // The alias has no row of its own, so its entry is added by hand right after the option it
    // stands for.
    if (option == kModelOption) {
      usage += Wrapped("  " + std::string(kModelAlias) + " " + ArgumentName(row),
                       "the same as " + option + "; any other NAME is the design of that name");
    }
  }
  return usage;
}

// Writes the form that ParseColor reads, so a default shown in the help can be typed back as it
// is.
std::string ColorText(TColor aColor) {
  // Room for '#', six digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(aColor), GreenOf(aColor), BlueOf(aColor));
  return text;
}

}  // namespace qm::shell
