// The settings table: the stored values in their order, with their kinds and places, the
// sliders of the options dialog and the names of the enumerations.

#include "settings/settings_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::settings {
namespace {

using K = TSettingKind;
using P = TSettingPlace;

// The expected rows are matched with the table by position, so a setting that is added, dropped or
// moved there needs the same change here. Name, kind and place are checked for each row, and then
// the lookup by name.
TEST(SettingsTableTest, ListsTheSettingsInTheirOrder) {
  const struct {
    const char* name;
    TSettingKind kind;
    TSettingPlace place;
  } kRows[] = {
      {"Language", K::skString, P::spDataModule},
      {"ActScreenMode", K::skInteger, P::spDataModule},
      {"DoModeChange", K::skBoolean, P::spDataModule},
      {"MonitorMode", K::skInteger, P::spDataModule},
      {"MobileSeed", K::skInteger, P::spFrame},
      {"MobileDesign", K::skString, P::spFrame},
      {"MobileModel", K::skInteger, P::spFrame},
      {"HasLensflare", K::skBoolean, P::spFrame},
      {"IsBlindingActive", K::skBoolean, P::spFrame},
      {"HasShadows", K::skBoolean, P::spFrame},
      {"SmoothEdges", K::skBoolean, P::spFrame},
      {"ViewDistance", K::skSingle, P::spFrame},
      {"ViewFocalLength", K::skSingle, P::spFrame},
      {"ViewHeight", K::skSingle, P::spFrame},
      {"ViewPosAngle", K::skSingle, P::spFrame},
      {"ViewRotation", K::skSingle, P::spFrame},
      {"LightPosAngle", K::skSingle, P::spFrame},
      {"LightHeight", K::skSingle, P::spFrame},
      {"LightIntensity", K::skSingle, P::spFrame},
      {"WindStrength", K::skSingle, P::spFrame},
      {"WindDuration", K::skSingle, P::spFrame},
      {"WindPause", K::skSingle, P::spFrame},
      {"WindHomogeneity", K::skSingle, P::spFrame},
      {"EnvironmentStyle", K::skInteger, P::spFrameBackground},
      {"Backcolor", K::skInteger, P::spFrameBackground},
      {"BackgroundImage", K::skString, P::spFrameBackground},
      {"SkyBox", K::skString, P::spFrameBackground},
  };
  const auto table = SettingsTable();
  // The loop below runs over the table and indexes the expected rows with the same number, so a
  // longer table would read past their end. The assertion ends the test before that can happen.
  ASSERT_EQ(table.size(), std::size(kRows));
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(kRows[i].name);
    EXPECT_STREQ(table[i].name, kRows[i].name) << "row " << i + 1;
    EXPECT_EQ(table[i].kind, kRows[i].kind);
    EXPECT_EQ(table[i].place, kRows[i].place);
    // Addresses are compared, so the lookup must give the row in the table itself and not a copy.
    // Each call of SettingsTable must also refer to the same rows.
    EXPECT_EQ(FindSetting(kRows[i].name), &table[i]);
  }
  EXPECT_EQ(FindSetting("viewdistance"), nullptr) << "names are compared exactly";
  EXPECT_EQ(FindSetting("Nope"), nullptr);
  EXPECT_EQ(FindSetting(""), nullptr);
}

TEST(SettingsTableTest, TheSlidersAreThoseOfTheOptionsDialog) {
  const struct {
    const char* name;
    float min;
    float max;
    float interval;
    // The decimals are listed on their own because they do not follow from the interval:
    // ViewFocalLength moves by 1 and yet has one decimal, while WindPause moves by 1 and has none.
    int decimals;
    float defaultValue;
    const char* captionItem;
  } kSliders[] = {
      {"ViewDistance", 0.1f, 4, 0.1f, 1, 0.7f, "MANUAL.ViewDistance"},
      {"ViewFocalLength", 18, 100, 1, 1, 33, "MANUAL.ViewFocalLength"},
      {"ViewHeight", 0, 3, 0.1f, 1, 1.6f, "MANUAL.ViewHeight"},
      {"ViewPosAngle", 0, 359, 5, 0, 0, "MANUAL.ViewPosAngle"},
      {"ViewRotation", -2, 2, 0.05f, 2, 0.1f, "MANUAL.ViewRotation"},
      {"LightPosAngle", 0, 359, 5, 0, 0, "MANUAL.LightPosAngle"},
      {"LightHeight", 0, 3, 0.1f, 1, 1.6f, "MANUAL.LightHeight"},
      {"LightIntensity", 0, 100, 10, 0, 100, "MANUAL.LightIntensity"},
      {"WindStrength", 0.1f, 10, 0.1f, 1, 0.5f, "MANUAL.WindStrength"},
      {"WindDuration", 0, 10, 0.5f, 1, 5, "MANUAL.WindDuration"},
      {"WindPause", 0, 60, 1, 0, 15, "MANUAL.WindPause"},
      {"WindHomogeneity", 0, 100, 0.5f, 1, 85, "MANUAL.WindHomogeneity"},
  };
  // Collected in the order of the table, so the comparison by index below ties that order to the
  // dialog's. A slider on a row that is not expected shows up in the count.
  std::vector<std::string> withSlider;
  for (const TSettingRow& row : SettingsTable()) {
    if (row.slider) {
      withSlider.push_back(row.name);
    }
  }
  ASSERT_EQ(withSlider.size(), std::size(kSliders));
  for (size_t i = 0; i < std::size(kSliders); ++i) {
    const auto& expected = kSliders[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(withSlider[i], expected.name) << "the sliders in the dialog's order";
    const TSettingRow* row = FindSetting(expected.name);
    ASSERT_NE(row, nullptr);
    // Without this check the lines below would dereference an empty optional, which is undefined.
    ASSERT_TRUE(row->slider.has_value());
    EXPECT_EQ(row->kind, K::skSingle);
    // These floats are compared exactly, with no tolerance. A table value that is computed instead
    // of written as the same literal could fail by its last bit.
    EXPECT_EQ(row->slider->min, expected.min);
    EXPECT_EQ(row->slider->max, expected.max);
    EXPECT_EQ(row->slider->interval, expected.interval);
    EXPECT_EQ(row->slider->decimals, expected.decimals);
    // Wrapping the expected float in the setting's value type compares the kind held as well as
    // the number.
    EXPECT_EQ(row->defaultValue, TSettingValue(expected.defaultValue));
    EXPECT_STREQ(row->slider->captionItem, expected.captionItem);
  }
}

// These rules hold for a row whatever its name, so a new setting is checked here without an entry
// of its own.
TEST(SettingsTableTest, EveryRowIsWholeAndOfOneKind) {
  for (const TSettingRow& row : SettingsTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KindOf(row.defaultValue), row.kind) << "the default is of the row's kind";
    EXPECT_STRNE(row.help, "") << "the Linux program's help names every setting";
    if (!row.valueNames.empty()) {
      EXPECT_EQ(row.kind, K::skInteger) << "only numbers name enumeration values";
      // The default serves as an index into the names: with the three names of EnvironmentStyle it
      // has to be 0, 1 or 2. A default of another kind makes std::get throw, which fails the test.
      const auto value = std::get<std::int32_t>(row.defaultValue);
      EXPECT_TRUE(value >= 0 && value < static_cast<int>(row.valueNames.size()));
    }
    if (row.isColor) {
      EXPECT_EQ(row.kind, K::skInteger) << "a colour is stored as a number";
      EXPECT_TRUE(row.valueNames.empty());
    }
    if (row.fallsBackToMachine) {
      EXPECT_EQ(row.kind, K::skString) << "only a text can be blank";
    }
    if (row.slider) {
      const float value = std::get<float>(row.defaultValue);
      // The ends belong to the range: LightIntensity has its maximum, 100, as default and
      // ViewPosAngle its minimum, 0.
      EXPECT_TRUE(value >= row.slider->min && value <= row.slider->max) << value;
      EXPECT_GT(row.slider->interval, 0.0f);
    }
  }
}

// A name's position in its list is the number that is stored, so Ondrel, the fourth, stands for 3.
// Reordering a list would give stored numbers another meaning.
TEST(SettingsTableTest, EnumerationsNameTheirValuesInTheirOrder) {
  const struct {
    const char* name;
    std::vector<std::string> values;
  } kEnumerations[] = {
      {"MonitorMode", {"Primary", "Every"}},
      {"MobileModel", {"Calvane", "Pellar", "Stellor", "Ondrel", "Generated", "Design"}},
      {"EnvironmentStyle", {"Monochrome", "BgImage", "SkyBox"}},
  };
  // Counting the rows that have names catches an enumeration that is in the table but not in the
  // list above.
  int enumerations = 0;
  for (const TSettingRow& row : SettingsTable()) {
    enumerations += row.valueNames.empty() ? 0 : 1;
  }
  EXPECT_EQ(enumerations, static_cast<int>(std::size(kEnumerations)));
  for (const auto& expected : kEnumerations) {
    SCOPED_TRACE(expected.name);
    const TSettingRow* row = FindSetting(expected.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::vector<std::string>(row->valueNames.begin(), row->valueNames.end()),
              expected.values);
  }
  // Index 1 is the MobileModel entry of the list above, so that entry has to keep its place for
  // this comparison and the next.
  EXPECT_EQ(std::vector<std::string>(std::begin(kMobileChoiceNames), std::end(kMobileChoiceNames)),
            kEnumerations[1].values);
  // The four models come first, as they always were.
  EXPECT_EQ(std::vector<std::string>(std::begin(kMobileModelNames), std::end(kMobileModelNames)),
            std::vector<std::string>(kEnumerations[1].values.begin(),
                                     kEnumerations[1].values.begin() + 4));
}

TEST(SettingsTableTest, OnlyTheBackgroundColourIsAColour) {
  std::vector<std::string> colours;
  for (const TSettingRow& row : SettingsTable()) {
    if (row.isColor) {
      colours.push_back(row.name);
    }
  }
  // Comparing the whole list fails both when the colour is missing and when another row is marked
  // as one.
  EXPECT_EQ(colours, std::vector<std::string>{"Backcolor"});
}

// The cases lie on both sides of each limit: 5 is the last mobile and 6 is refused, 1 is the last
// monitor mode and 2 is refused. Negative numbers are refused too.
TEST(SettingsTableTest, OnlyTheSixMobilesAndTheTwoMonitorModesAreAccepted) {
  const struct {
    const char* name;
    std::vector<std::pair<std::int32_t, bool>> cases;
  } kRows[] = {
      {"MobileModel",
       {{-1, false},
        {0, true},
        {1, true},
        {3, true},
        {4, true},
        {5, true},
        {6, false},
        {7, false}}},
      {"MonitorMode", {{-1, false}, {0, true}, {1, true}, {2, false}, {0x7FFFFFFF, false}}},
  };
  for (const auto& expected : kRows) {
    SCOPED_TRACE(expected.name);
    const TSettingRow* row = FindSetting(expected.name);
    ASSERT_NE(row, nullptr);
    // The function is called through this pointer below, so a null one has to end the test here.
    ASSERT_NE(row->accepts, nullptr);
    for (const auto& [value, accepted] : expected.cases) {
      EXPECT_EQ(row->accepts(value), accepted) << value;
    }
  }
  for (const TSettingRow& row : SettingsTable()) {
    // The name is turned into a std::string because comparing two character pointers would compare
    // addresses and not text.
    if (std::string(row.name) != "MobileModel" && std::string(row.name) != "MonitorMode") {
      EXPECT_EQ(row.accepts, nullptr) << row.name << ": every stored value is handed over";
    }
  }
}

TEST(SettingsTableTest, ValuesReadAsText) {
  const struct {
    // The cases spell out std::string and std::int32_t so that each value takes the intended kind;
    // a bare literal could be converted to another one.
    TSettingValue value;
    const char* text;
  } kCases[] = {
      {std::string(" Dansk"), " Dansk"},
      {std::string(""), ""},
      {std::int32_t{-1}, "-1"},
      {std::int32_t{10053120}, "10053120"},
      {true, "true"},
      {false, "false"},
      {0.7f, "0.7"},
      {0.05f, "0.05"},
      {-2.0f, "-2"},
      {359.0f, "359"},
      {1.0e-7f, "1e-07"},
  };
  for (const auto& c : kCases) {
    // A float is written with as few digits as the cases show, 0.7 and not 0.699999988, and a
    // whole one without a point. Integers come out in decimal, even a colour: 10053120 is
    // 0x996600.
    EXPECT_EQ(SettingValueText(c.value), c.text);
  }
}

}  // namespace
}  // namespace qm::settings
