// The Linux program's options of the settings: one per row of the settings table, the values
// each kind takes, and the messages for the values it does not.

#include "shell/linux/settings_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>

namespace qm::shell {
namespace {

using settings::SettingsTable;
using settings::TSettingRow;
using settings::TSettingValue;

// The value an option gives, or the message of its error.
std::string Parse(const std::string& aOption, const std::string& aText) {
  // The option is passed on as it was typed, since the messages begin with it: a bad value for
  // "--model" is reported under that name, although the row found is MobileModel's.
  const TSettingRow* row = FindSettingOption(aOption);
  if (row == nullptr) {
    return "no such option";
  }
  try {
    const TSettingValue value = ParseSettingOption(*row, aOption, aText);
    // The prefix keeps a value that was read apart from the text of an error, so a test cannot
    // take one for the other.
    return "value " + settings::SettingValueText(value);
  } catch (const EOptionError& e) {
    // Only the options' own error becomes text. Any other exception leaves this function and fails
    // the test that called it.
    return e.Message();
  }
}

// The name made from a row must lead back to that same row, so SettingOptionName and
// FindSettingOption are checked against each other over the whole table.
TEST(SettingsOptionsTest, EverySettingHasAnOptionOfItsOwn) {
  std::set<std::string> options;
  for (const TSettingRow& row : SettingsTable()) {
    const std::string option = SettingOptionName(row);
    SCOPED_TRACE(row.name);
    // A search backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(option.rfind("--", 0), 0u) << option;
    EXPECT_EQ(option.find_first_not_of("-abcdefghijklmnopqrstuvwxyz"), std::string::npos) << option;
    // The insertion reports false when the name is already in the set, which would mean that two
    // settings share one option.
    EXPECT_TRUE(options.insert(option).second) << option << " twice";
    EXPECT_EQ(FindSettingOption(option), &row);
  }
  // "--model" is a second spelling that finds the row of "--mobile-model". The names are matched
  // exactly: another case, an underscore, a missing hyphen between words or missing leading
  // hyphens find nothing.
  const struct {
    const char* option;
    const char* setting;  // nullptr: no setting's option
  } kCases[] = {
      {"--language", "Language"},
      {"--act-screen-mode", "ActScreenMode"},
      {"--is-blinding-active", "IsBlindingActive"},
      {"--view-distance", "ViewDistance"},
      {"--backcolor", "Backcolor"},
      {"--sky-box", "SkyBox"},
      {"--mobile-model", "MobileModel"},
      {"--model", "MobileModel"},
      {"--View-Distance", nullptr},
      {"--view_distance", nullptr},
      {"--viewdistance", nullptr},
      {"view-distance", nullptr},
      {"--size", nullptr},
      {"--save", nullptr},
      {"--", nullptr},
  };
  for (const auto& c : kCases) {
    const TSettingRow* row = FindSettingOption(c.option);
    if (c.setting == nullptr) {
      EXPECT_EQ(row, nullptr) << c.option;
    } else {
      EXPECT_EQ(row, settings::FindSetting(c.setting)) << c.option;
    }
  }
}

TEST(SettingsOptionsTest, GoodValuesOfEveryKind) {
  // In "#0066cc" red is 00, green 66 and blue CC; stored with blue highest, that gives 0xCC6600. A
  // plain integer may be written in hexadecimal, so "0x10" is 16, whereas a colour has to begin
  // with "#".
  const struct {
    const char* option;
    const char* text;
    TSettingValue value;
  } kCases[] = {
      // Texts, as they are.
      {"--language", " Dansk", std::string(" Dansk")},
      {"--background-image", "Wall_Blue.jpg", std::string("Wall_Blue.jpg")},
      {"--sky-box", "", std::string()},
      // Booleans in any case.
      {"--has-shadows", "true", true},
      {"--has-shadows", "YES", true},
      {"--has-shadows", "On", true},
      {"--has-shadows", "1", true},
      {"--has-lensflare", "false", false},
      {"--has-lensflare", "no", false},
      {"--has-lensflare", "OFF", false},
      {"--do-mode-change", "0", false},
      // Enumerations by name in any case, or by number.
      {"--mobile-model", "Calvane", std::int32_t{0}},
      {"--mobile-model", "pellar", std::int32_t{1}},
      {"--mobile-model", "ONDREL", std::int32_t{3}},
      {"--mobile-model", "2", std::int32_t{2}},
      {"--model", "Stellor", std::int32_t{2}},
      {"--environment-style", "monochrome", std::int32_t{0}},
      {"--environment-style", "BgImage", std::int32_t{1}},
      {"--environment-style", "2", std::int32_t{2}},
      // Colours: #RRGGBB, into the stored 0x00BBGGRR.
      {"--backcolor", "#FF0000", std::int32_t{0x0000FF}},
      {"--backcolor", "#0066cc", std::int32_t{0xCC6600}},
      {"--backcolor", "#000000", std::int32_t{0}},
      {"--backcolor", "#ffffff", std::int32_t{0xFFFFFF}},
      // Singles within their slider's range, ends included.
      {"--view-distance", "0.1", 0.1f},
      {"--view-distance", "4", 4.0f},
      {"--view-distance", "2.35", 2.35f},
      {"--view-rotation", "-2", -2.0f},
      {"--view-rotation", "+1.5", 1.5f},
      {"--light-intensity", "100", 100.0f},
      {"--wind-homogeneity", "0", 0.0f},
      // Other integers.
      {"--act-screen-mode", "-1", std::int32_t{-1}},
      {"--act-screen-mode", "3", std::int32_t{3}},
      {"--act-screen-mode", "0x10", std::int32_t{16}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.option) + " \"" + c.text + "\"");
    const TSettingRow* row = FindSettingOption(c.option);
    ASSERT_NE(row, nullptr);
    try {
      // The singles are compared exactly, so the text "2.35" has to be read as the very float that
      // the literal 2.35f gives.
      EXPECT_EQ(ParseSettingOption(*row, c.option, c.text), c.value);
    } catch (const EOptionError& e) {
      // A refusal is recorded as a failure without leaving the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << e.Message();
    }
  }
}

TEST(SettingsOptionsTest, BadValuesSayWhatTheOptionTakes) {
  // Each expected message is the option as typed, then what it takes, then the refused text in
  // quotes. This middle part and the next leave the option out because more than one name can
  // stand before it.
  const std::string kBoolean = " takes true or false (also yes or no, on or off, 1 or 0), not ";
  const std::string kModels =
      " takes Calvane, Pellar, Stellor, Ondrel, Generated or Design, or a number from 0 to 5, "
      "not ";
  const std::string kColour =
      "--backcolor takes a colour as #RRGGBB, red, green and blue in two hexadecimal digits "
      "each (as #336699), not ";
  // 2147483647 is the largest 32-bit signed integer, so 2147483648 is the first number too large.
  // The screen mode has the same upper limit, but its message names no range.
  const std::string kSeed = "--mobile-seed takes a whole number from 0 to 2147483647, not ";
  const struct {
    // Names must match in full, so "Pell" is not taken for Pellar. A comma is no decimal point,
    // and a trailing blank spoils a colour. The text "nan" needs care: every ordered comparison
    // with it is false, so a check that only asks whether a value is below the minimum or above
    // the maximum would let it through.
    const char* option;
    const char* text;
    std::string message;
  } kCases[] = {
      {"--has-shadows", "maybe", "--has-shadows" + kBoolean + "\"maybe\""},
      {"--has-shadows", "", "--has-shadows" + kBoolean + "\"\""},
      {"--has-shadows", "2", "--has-shadows" + kBoolean + "\"2\""},
      {"--has-shadows", "truth", "--has-shadows" + kBoolean + "\"truth\""},
      {"--mobile-model", "Nope", "--mobile-model" + kModels + "\"Nope\""},
      {"--mobile-model", "Pell", "--mobile-model" + kModels + "\"Pell\""},
      {"--mobile-model", "6", "--mobile-model" + kModels + "\"6\""},
      {"--mobile-model", "-1", "--mobile-model" + kModels + "\"-1\""},
      {"--model", "Nope", "--model" + kModels + "\"Nope\""},
      {"--environment-style", "3",
       "--environment-style takes Monochrome, BgImage or SkyBox, or a number from 0 to 2, not "
       "\"3\""},
      {"--backcolor", "red", kColour + "\"red\""},
      {"--backcolor", "#12345", kColour + "\"#12345\""},
      {"--backcolor", "#1234567", kColour + "\"#1234567\""},
      {"--backcolor", "#GG0000", kColour + "\"#GG0000\""},
      {"--backcolor", "0x1000000", kColour + "\"0x1000000\""},
      {"--backcolor", "-1", kColour + "\"-1\""},
      // A number alone, in either order of the colours, is refused.
      {"--backcolor", "336699", kColour + "\"336699\""},
      {"--backcolor", "0x996600", kColour + "\"0x996600\""},
      {"--backcolor", "0", kColour + "\"0\""},
      {"--backcolor", "#336699 ", kColour + "\"#336699 \""},
      {"--view-distance", "9", "--view-distance takes a number from 0.1 to 4, not \"9\""},
      {"--view-distance", "0.09", "--view-distance takes a number from 0.1 to 4, not \"0.09\""},
      {"--view-distance", "4.01", "--view-distance takes a number from 0.1 to 4, not \"4.01\""},
      {"--view-distance", "1,5", "--view-distance takes a number from 0.1 to 4, not \"1,5\""},
      {"--view-distance", "nan", "--view-distance takes a number from 0.1 to 4, not \"nan\""},
      {"--view-distance", "inf", "--view-distance takes a number from 0.1 to 4, not \"inf\""},
      {"--view-distance", "", "--view-distance takes a number from 0.1 to 4, not \"\""},
      {"--view-rotation", "-2.5", "--view-rotation takes a number from -2 to 2, not \"-2.5\""},
      {"--view-pos-angle", "360", "--view-pos-angle takes a number from 0 to 359, not \"360\""},
      {"--wind-strength", "0", "--wind-strength takes a number from 0.1 to 10, not \"0\""},
      {"--act-screen-mode", "x", "--act-screen-mode takes a whole number, not \"x\""},
      {"--act-screen-mode", "1.5", "--act-screen-mode takes a whole number, not \"1.5\""},
      {"--act-screen-mode", "2147483648",
       "--act-screen-mode takes a whole number, not \"2147483648\""},
      // The seed is kept unsigned: a negative one would wrap around to another seed.
      {"--mobile-seed", "-1", kSeed + "\"-1\""},
      {"--mobile-seed", "x", kSeed + "\"x\""},
      {"--mobile-seed", "2147483648", kSeed + "\"2147483648\""},
  };
  for (const auto& c : kCases) {
    // The whole message is compared, so any change to its wording, even to a blank, has to be made
    // here too.
    EXPECT_EQ(Parse(c.option, c.text), c.message) << c.option << " \"" << c.text << "\"";
  }
}

// "--model": a model's name or number, and any other name a design's.
TEST(SettingsOptionsTest, TheModelOptionTakesModelsAndDesignsByName) {
  // ParseSettingOption refuses "Nope" for "--model", as the cases above show; ParseModelOption
  // instead takes an unknown name as a design. It then gives two settings, the design's name first
  // and after it the model number 5, which is Design. The name "Design" itself gives only the
  // model and leaves the design's name alone.
  const TSettingRow* model = settings::FindSetting("MobileModel");
  const TSettingRow* design = settings::FindSetting("MobileDesign");
  const struct {
    const char* text;
    std::vector<TSettingOption> settings;
  } kCases[] = {
      {"pellar", {{model, std::int32_t{1}}}},
      {"Generated", {{model, std::int32_t{4}}}},
      {"4", {{model, std::int32_t{4}}}},
      {"Design", {{model, std::int32_t{5}}}},
      {"Harbour", {{design, std::string("Harbour")}, {model, std::int32_t{5}}}},
      {"My mobile", {{design, std::string("My mobile")}, {model, std::int32_t{5}}}},
      // Numbers beyond the six are names of designs too: a file may be called "7.mobile".
      {"7", {{design, std::string("7")}, {model, std::int32_t{5}}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::vector<TSettingOption> settings = ParseModelOption("--model", c.text);
    // The loop indexes both lists, so their lengths have to agree before it starts.
    ASSERT_EQ(settings.size(), c.settings.size());
    for (size_t i = 0; i < settings.size(); ++i) {
      EXPECT_EQ(settings[i].row, c.settings[i].row);
      EXPECT_EQ(settings[i].value, c.settings[i].value);
    }
  }
  // A blank name cannot stand for a design, and blanks alone count as none, so both texts are
  // refused with the options' error.
  for (const char* blank : {"", "  "}) {
    EXPECT_THROW(ParseModelOption("--model", blank), EOptionError) << "\"" << blank << "\"";
  }
  // The question is put to the row and not to the spelling, and "--mobile-model" finds the same
  // row as "--model", so the answer is the same for both.
  EXPECT_TRUE(IsModelOption(*FindSettingOption("--model")));
  EXPECT_FALSE(IsModelOption(*FindSettingOption("--mobile-seed")));
}

TEST(SettingsOptionsTest, EverySliderTakesItsEndsAndNothingBeyond) {
  // The count, checked after the loop, keeps the test from passing without having tried a slider.
  int sliders = 0;
  for (const TSettingRow& row : SettingsTable()) {
    if (!row.slider) {
      continue;
    }
    ++sliders;
    const std::string option = SettingOptionName(row);
    SCOPED_TRACE(option);
    const float inf = std::numeric_limits<float>::infinity();
    // Each end is written as text, read back and written again. Both texts must agree, so neither
    // step may lose digits that matter.
    for (const float end : {row.slider->min, row.slider->max}) {
      EXPECT_EQ(Parse(option, settings::SettingValueText(end)),
                "value " + settings::SettingValueText(end));
    }
    const std::string range = option + " takes a number from " +
                              settings::SettingValueText(row.slider->min) + " to " +
                              settings::SettingValueText(row.slider->max) + ", not \"";
    // These are the nearest floats outside the range. Above 4 that is about 4.0000005, and below 0
    // about -1.4e-45. The text has to keep enough digits to tell them from the ends: rounded to
    // "4", the first would be accepted.
    for (const float beyond :
         {std::nextafter(row.slider->min, -inf), std::nextafter(row.slider->max, inf)}) {
      const std::string text = settings::SettingValueText(beyond);
      EXPECT_EQ(Parse(option, text), range + text + "\"");
    }
    // The default must be accepted as an option's value too, so a user can type what the help
    // shows.
    const std::string defaultText = settings::SettingValueText(row.defaultValue);
    EXPECT_EQ(Parse(option, defaultText), "value " + defaultText);
  }
  EXPECT_EQ(sliders, 12);
}

TEST(SettingsOptionsTest, TheHelpListsEveryOptionWithItsDefault) {
  const std::string usage = SettingsOptionsUsage();
  // The descriptions start at column 24, blanks included, so these lines also fix the layout.
  // "--is-blinding-active BOOL" is too long for that column, and its description begins on the
  // next line.
  const char* const kLines[] = {
      "  --mobile-model NAME   the mobile: a model, Generated (made from the seed) or\n",
      "  --model NAME          the same as --mobile-model; any other NAME is the\n",
      "  --mobile-seed N       the generated mobile: 0 for a new one every day (the\n",
      "  --view-height X       the camera's height, in metres; 0 to 3 (default 1.6)\n",
      "  --is-blinding-active BOOL\n                        the glare",
  };
  for (const char* line : kLines) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
  // The defaults appear in the form a user would type: the name of an enumeration value and not
  // its number, a colour as "#000000". The language's entry is only the beginning of its text.
  const struct {
    const char* option;
    const char* defaultText;
  } kDefaults[] = {
      {"--language", "(default English (the"}, {"--act-screen-mode", "(default -1)"},
      {"--mobile-model", "(default Ondrel)"},  {"--environment-style", "(default SkyBox)"},
      {"--backcolor", "(default #000000)"},    {"--view-distance", "(default 0.7)"},
      {"--sky-box", "(default Serenity)"},     {"--has-shadows", "(default false)"},
  };
  for (const auto& c : kDefaults) {
    // The two blanks before and the one after make this find the option's own entry and not a
    // longer name or a mention elsewhere.
    const size_t at = usage.find("  " + std::string(c.option) + " ");
    ASSERT_NE(at, std::string::npos) << c.option;
    // An entry runs up to the next line that starts with an option, so wrapped lines belong to it.
    // For the last entry nothing is found, and the length computed below is then larger than what
    // remains, which substr cuts to the end of the text.
    const size_t next = usage.find("\n  --", at + 1);
    EXPECT_NE(usage.substr(at, next - at).find(c.defaultText), std::string::npos)
        << usage.substr(at, next - at);
  }
  int listed = 0;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    // Only lines that open an entry are counted, not the wrapped ones. With the table's 27
    // settings and the extra "--model" the total must be 28.
    listed += line.rfind("  --", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(listed, static_cast<int>(SettingsTable().size()) + 1) << "every setting and --model";
  // The count alone would not notice one setting listed twice and another left out, so each name
  // is looked for as well.
  for (const TSettingRow& row : SettingsTable()) {
    EXPECT_NE(usage.find("  " + SettingOptionName(row) + " "), std::string::npos) << row.name;
  }
}

TEST(SettingsOptionsTest, ColoursReadAsRedGreenBlue) {
  // The stored number has blue in its highest byte: 0x996600 is blue 99, green 66 and red 00,
  // which reads "#006699".
  const struct {
    TColor color;
    const char* text;
  } kCases[] = {
      {0x000000, "#000000"},
      {0x0000FF, "#FF0000"},
      {0x996600, "#006699"},
      {0xFFFFFF, "#FFFFFF"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ColorText(c.color), c.text);
    // Reading the text back has to give the same number. The value is shown in decimal, so
    // "#006699" is expected as "value 10053120".
    EXPECT_EQ(Parse("--backcolor", c.text), "value " + std::to_string(c.color));
  }
}

// The settings that only the Windows module uses say so in the help, and only they: the
// monitors of the saver's mobile matter on Linux too.
TEST(SettingsOptionsTest, TheHelpMarksTheSettingsOfWindowsAlone) {
  const std::string usage = SettingsOptionsUsage();
  std::set<std::string> marked;
  for (const TSettingRow& row : SettingsTable()) {
    const std::string option = SettingOptionName(row);
    const size_t at = usage.find("  " + option + " ");
    ASSERT_NE(at, std::string::npos) << option;
    // The search is kept to the option's own entry; over the rest of the help, a mark on a later
    // setting would be counted for this one as well.
    const std::string block = usage.substr(at, usage.find("\n  --", at + 1) - at);
    if (block.find("Windows only: ") != std::string::npos) {
      marked.insert(row.name);
    }
  }
  // Comparing the sets shows a mark that is missing as well as one too many. The extra parentheses
  // keep the commas within the braces from splitting the macro's arguments.
  EXPECT_EQ(marked, (std::set<std::string>{"Language", "ActScreenMode", "DoModeChange"}));
}

}  // namespace
}  // namespace qm::shell
