/*
 * Builds the one table that describes the settings: name, kind, default, help text, limits and
 * place in the options window. MakeTable appends a row and then refines it through rows.back(), so
 * the lines after a push_back belong to that row and must stay behind it. The order of the rows
 * matters too, since the mobile's seed and design have to come before its model. SettingsTable
 * builds the table on first use and keeps it; FindSetting looks rows up in it, and IsAllowedValue
 * and AllowedValuesText judge and describe values by a row's limits.
 */
#include "settings/settings_table.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/color.h"

namespace qm::settings {

namespace {

// The stored number of the value aName of an enumeration.
template <std::size_t N>
consteval std::int32_t ValueNumber(const char* const (&aNames)[N], std::string_view aName) {
  // The index in the name array is the stored number, so reordering or inserting names changes
  // what numbers already stored mean.
  for (std::size_t i = 0; i < N; ++i) {
    if (aName == aNames[i]) {
      return static_cast<std::int32_t>(i);
    }
  }
  // A throw cannot be evaluated at compile time, so a misspelt name in MakeTable is a compile
  // error and not a wrong default.
  throw "no such value";  // the build fails
}

// Whether a stored number names a value of the enumeration.
template <std::size_t N>
bool NamesValue(const char* const (&aNames)[N], const TSettingValue& aValue) {
  // Needs an integer value, or std::get throws; IsAllowedValue compares the kinds before it calls
  // accepts.
  const std::int32_t number = std::get<std::int32_t>(aValue);
  // With three names, 0 to 2 pass, while -1 and 3 do not. The sign is tested as well because the
  // stored number is signed.
  return number >= 0 && number < static_cast<std::int32_t>(N);
}

// A setting of its default's kind; for a property of the frame, aDefault is the frame's
// initial value.
TSettingRow Setting(const char* aName, TSettingPlace aPlace, TSettingValue aDefault,
                    const char* aHelp) {
  // The braces clear the fields not set below, so a plain row has no slider, no accepts and no
  // value names until MakeTable adds them.
  TSettingRow row{};
  row.name = aName;
  // The default's C++ type decides the kind, and with it how the setting is stored: true makes a
  // Boolean row, std::int32_t{0} an integer row. Changing the type of a default therefore changes
  // the stored form.
  row.kind = KindOf(aDefault);
  row.place = aPlace;
  row.defaultValue = std::move(aDefault);
  row.help = aHelp;
  return row;
}

// A setting that the data module keeps.
TSettingRow ModuleSetting(const char* aName, TSettingValue aDefault, const char* aHelp) {
  return Setting(aName, TSettingPlace::spDataModule, std::move(aDefault), aHelp);
}

// A single of the frame with the options dialog's slider.
TSettingRow SliderSetting(const char* aName, float aMin, float aMax, float aInterval, int aDecimals,
                          float aDefault, const char* aCaptionItem, const char* aHelp) {
  // aDefault is a float, so whole numbers such as 33 or 100 in the calls still give rows of kind
  // skSingle.
  TSettingRow row = Setting(aName, TSettingPlace::spFrame, aDefault, aHelp);
  // aMin and aMax are more than the slider's ends: IsAllowedValue refuses values outside them.
  // aInterval is not enforced there, so 0.75 is allowed with an interval of 0.1.
  row.slider = TSliderRange{aMin, aMax, aInterval, aDecimals, aCaptionItem};
  return row;
}

// The group boxes of the background tab, one per style.
constexpr const char* kEnvironmentStyleCaptionItems[] = {
    "ROOT.GroupBox3.Caption", "ROOT.GroupBox2.Caption", "ROOT.GroupBox1.Caption"};

constexpr const char* kMonitorModeCaptionItems[] = {"ROOT.optPrimaryMonitor.Caption",
                                                    "ROOT.optEveryMonitor.Caption"};

constexpr const char* kCameraTab = "ROOT.tshCamera.Caption";
constexpr const char* kLightTab = "ROOT.tshLight.Caption";
constexpr const char* kWindTab = "ROOT.tshWind.Caption";
constexpr const char* kEffectsTab = "ROOT.tshEffects.Caption";
constexpr const char* kBackgroundTab = "ROOT.tshBackground.Caption";
constexpr const char* kScreenTab = "ROOT.tshScreenMode.Caption";

// Where the last row's control sits in the options window.
void ShownAt(std::vector<TSettingRow>& aRows, const char* aTabItem,
             const char* aCaptionItem = nullptr) {
  // Both items are overwritten, so leaving out aCaptionItem clears an earlier one. The slider rows
  // leave it out because their caption item is in the slider.
  aRows.back().tabItem = aTabItem;
  aRows.back().captionItem = aCaptionItem;
}

// The words for the ends of the last row's slider.
void SliderWords(std::vector<TSettingRow>& aRows, const char* aLow, const char* aHigh) {
  // The row must come from SliderSetting: in any other row slider is empty and must not be
  // dereferenced.
  aRows.back().slider->lowWord = aLow;
  aRows.back().slider->highWord = aHigh;
}

std::vector<TSettingRow> MakeTable() {
  using P = TSettingPlace;
  std::vector<TSettingRow> rows;
  // The literal is split after \xA7 because a hex escape takes in every hex digit that follows,
  // and the "a" of "ais" is one.
  rows.push_back(ModuleSetting("Language", std::string("English"),
                               "the interface language: Dansk, Deutsch, English, Fran\xC3\xA7"
                               "ais or Italiano"));
  // Makes ReadStoredSetting look in the machine's root when the user's value is blank. That path
  // reads strings only, which this row's default satisfies.
  rows.back().fallsBackToMachine = true;
  rows.back().windowsOnly = true;
  rows.back().defaultNote =
      "the machine-wide Language, else Windows' display language where it is one of the five";
  ShownAt(rows, nullptr, "ROOT.Label2.Caption");

  // No accepts is set, so IsAllowedValue takes any integer for this row.
  rows.push_back(ModuleSetting(
      "ActScreenMode", std::int32_t{-1},
      "the display mode the saver switches to: an entry of the display-mode list, 0 for the "
      "mode in force, -1 for none"));
  rows.back().windowsOnly = true;
  ShownAt(rows, kScreenTab, "ROOT.Label6.Caption");

  rows.push_back(
      ModuleSetting("DoModeChange", true, "whether the saver switches the display to that mode"));
  rows.back().windowsOnly = true;
  ShownAt(rows, kScreenTab, "ROOT.lblModeChange.Caption");

  rows.push_back(ModuleSetting(
      "MonitorMode", ValueNumber(kMonitorModeNames, "Primary"),
      "where the saver shows the mobile: Primary (the primary monitor; the others stay plain) "
      "or Every (every monitor)"));
  // The names only describe the numbers, as in AllowedValuesText; it is accepts that makes
  // IsAllowedValue refuse the others.
  rows.back().valueNames = kMonitorModeNames;
  // Any other number is the primary monitor.
  rows.back().accepts = [](const TSettingValue& aValue) {
    return NamesValue(kMonitorModeNames, aValue);
  };
  ShownAt(rows, kScreenTab, "ROOT.grpMonitorMode.Caption");
  rows.back().valueCaptionItems = kMonitorModeCaptionItems;

  // The seed and the design come before the model, so that the model, read last, is built
  // from them once.
  rows.push_back(Setting("MobileSeed", P::spFrame, std::int32_t{0},
                         "the generated mobile: 0 for a new one every day (the local date is "
                         "the seed), any other number for that one"));
  ShownAt(rows, nullptr, "MANUAL.MobileSeed");

  rows.push_back(Setting("MobileDesign", P::spFrame, std::string(),
                         "the design shown with the model Design: the name of a file NAME.mobile "
                         "of the data folder's Mobiles/Designs or of the user's designs folder"));
  rows.back().choices = TSettingChoices::scDesigns;
  ShownAt(rows, nullptr, "ROOT.Label1.Caption");

  rows.push_back(Setting("MobileModel", P::spFrame, ValueNumber(kMobileChoiceNames, "Ondrel"),
                         "the mobile: a model, Generated (made from the seed) or Design (the "
                         "design file that the design setting names)"));
  rows.back().valueNames = kMobileChoiceNames;
  // The frame builds the four models, the generated mobile and a design; any other number is
  // the default model.
  rows.back().accepts = [](const TSettingValue& aValue) {
    return NamesValue(kMobileChoiceNames, aValue);
  };
  ShownAt(rows, nullptr, "ROOT.Label1.Caption");

  rows.push_back(Setting("HasLensflare", P::spFrame, true, "the lens flare around the light"));
  ShownAt(rows, kEffectsTab, "ROOT.chkLensflare.Caption");

  rows.push_back(Setting("IsBlindingActive", P::spFrame, true,
                         "the glare when the camera looks into the light"));
  ShownAt(rows, kEffectsTab, "ROOT.chkBlinding.Caption");

  rows.push_back(
      Setting("HasShadows", P::spFrame, false, "the mobile's shadow on a plane behind it"));
  ShownAt(rows, kEffectsTab, "ROOT.chkShadow.Caption");

  rows.push_back(
      Setting("SmoothEdges", P::spFrame, true, "smooth edges: the picture drawn multisampled"));
  rows.back().defaultNote = "false with a software graphics driver";
  ShownAt(rows, kEffectsTab, "ROOT.chkSmoothEdges.Caption");

  // For this row AllowedValuesText gives "0.1 to 4"; both ends are allowed, and 0 or 4.5 is
  // refused.
  rows.push_back(SliderSetting("ViewDistance", 0.1f, 4, 0.1f, 1, 0.7f, "MANUAL.ViewDistance",
                               "the camera's distance from the mobile, in metres"));
  ShownAt(rows, kCameraTab);
  SliderWords(rows, "Near", "Far");

  rows.push_back(SliderSetting("ViewFocalLength", 18, 100, 1, 1, 33, "MANUAL.ViewFocalLength",
                               "the camera's focal length, in millimetres"));
  ShownAt(rows, kCameraTab);
  SliderWords(rows, "Wide", "Telephoto");

  rows.push_back(SliderSetting("ViewHeight", 0, 3, 0.1f, 1, 1.6f, "MANUAL.ViewHeight",
                               "the camera's height, in metres"));
  ShownAt(rows, kCameraTab);
  SliderWords(rows, "Low", "High");

  // The range ends at 359 because 360 would be the same angle as 0; steps of 5 from 0 reach 355.
  rows.push_back(SliderSetting("ViewPosAngle", 0, 359, 5, 0, 0, "MANUAL.ViewPosAngle",
                               "the camera's angle around the mobile, in degrees"));
  ShownAt(rows, kCameraTab);

  // The range spans zero: the sign chooses the way round and 0 keeps the camera still. Steps of
  // 0.05 need the two decimals.
  rows.push_back(SliderSetting("ViewRotation", -2, 2, 0.05f, 2, 0.1f, "MANUAL.ViewRotation",
                               "how far the camera circles the mobile at every step, in degrees"));
  ShownAt(rows, kCameraTab);

  rows.push_back(SliderSetting("LightPosAngle", 0, 359, 5, 0, 0, "MANUAL.LightPosAngle",
                               "the light's angle around the mobile, in degrees"));
  ShownAt(rows, kLightTab);

  rows.push_back(SliderSetting("LightHeight", 0, 3, 0.1f, 1, 1.6f, "MANUAL.LightHeight",
                               "the light's height, in metres"));
  ShownAt(rows, kLightTab);
  SliderWords(rows, "Low", "High");

  rows.push_back(SliderSetting("LightIntensity", 0, 100, 10, 0, 100, "MANUAL.LightIntensity",
                               "the light's intensity, in percent"));
  ShownAt(rows, kLightTab);
  SliderWords(rows, "Dim", "Bright");

  // The minimum is above zero, so a strength of 0 is refused, unlike the duration and the pause
  // below, which may be 0.
  rows.push_back(SliderSetting("WindStrength", 0.1f, 10, 0.1f, 1, 0.5f, "MANUAL.WindStrength",
                               "the strength of the gusts of wind"));
  ShownAt(rows, kWindTab);
  SliderWords(rows, "Weak", "Strong");

  rows.push_back(SliderSetting("WindDuration", 0, 10, 0.5f, 1, 5, "MANUAL.WindDuration",
                               "the longest gust, in seconds"));
  ShownAt(rows, kWindTab);
  SliderWords(rows, "Short", "Long");

  rows.push_back(SliderSetting("WindPause", 0, 60, 1, 0, 15, "MANUAL.WindPause",
                               "the time from one wave of gusts to the next, in seconds"));
  ShownAt(rows, kWindTab);
  SliderWords(rows, "Short", "Long");

  rows.push_back(SliderSetting("WindHomogeneity", 0, 100, 0.5f, 1, 85, "MANUAL.WindHomogeneity",
                               "how alike the directions of the gusts are, in percent"));
  ShownAt(rows, kWindTab);

  rows.push_back(Setting("EnvironmentStyle", P::spFrameBackground,
                         ValueNumber(kEnvironmentStyleNames, "SkyBox"),
                         "the background: the plain colour, the image or the skybox"));
  rows.back().valueNames = kEnvironmentStyleNames;
  ShownAt(rows, kBackgroundTab);
  rows.back().valueCaptionItems = kEnvironmentStyleCaptionItems;

  rows.push_back(Setting("Backcolor", P::spFrameBackground, std::int32_t{clBlack},
                         "the plain background colour"));
  // The kind is that of any integer, so this flag is what marks the number as a colour.
  rows.back().isColor = true;
  // The group box's caption serves twice: for this setting and as the first entry of
  // kEnvironmentStyleCaptionItems. The image and the skybox share theirs in the same way.
  ShownAt(rows, kBackgroundTab, "ROOT.GroupBox3.Caption");

  rows.push_back(Setting("BackgroundImage", P::spFrameBackground, std::string("Wall_Grey.jpg"),
                         "the background image, a file of the folder Environment/BgImages"));
  ShownAt(rows, kBackgroundTab, "ROOT.GroupBox2.Caption");
  rows.back().choices = TSettingChoices::scBgImages;

  rows.push_back(Setting("SkyBox", P::spFrameBackground, std::string("Serenity"),
                         "the skybox, a folder of the folder Environment/SkyBoxes"));
  ShownAt(rows, kBackgroundTab, "ROOT.GroupBox1.Caption");
  rows.back().choices = TSettingChoices::scSkyBoxes;
  return rows;
}

}  // namespace

std::span<const TSettingRow> SettingsTable() {
  // Initialised once, on the first call, even with several threads. The vector is const and lives
  // until the program ends, so the span and the row pointers from FindSetting stay valid as long.
  static const std::vector<TSettingRow> kTable = MakeTable();
  return kTable;
}

const TSettingRow* FindSetting(std::string_view aName) {
  for (const TSettingRow& row : SettingsTable()) {
    // Compares the text exactly, case included: "viewheight" does not find "ViewHeight", and the
    // result is then nullptr.
    if (aName == row.name) {
      return &row;
    }
  }
  return nullptr;
}

bool IsAllowedValue(const TSettingRow& aRow, const TSettingValue& aValue) {
  // Has to come first: std::get below and the accepts functions rely on the value being of the
  // row's kind.
  if (KindOf(aValue) != aRow.kind) {
    return false;
  }
  // A single must be finite even without a slider; with one, the ends count as inside, so
  // ViewHeight takes 0 and 3 but not 3.1.
  if (aRow.kind == TSettingKind::skSingle) {
    const float number = std::get<float>(aValue);
    // Written so that a number that is none (NaN) is refused too.
    if (!std::isfinite(number) ||
        (aRow.slider && !(number >= aRow.slider->min && number <= aRow.slider->max))) {
      return false;
    }
  }
  return aRow.accepts == nullptr || aRow.accepts(aValue);
}

std::string AllowedValuesText(const TSettingRow& aRow) {
  // The slider's limits come before the names, and an empty text means that there is no range to
  // tell, as for a string or a Boolean without names.
  if (aRow.slider) {
    return SettingValueText(aRow.slider->min) + " to " + SettingValueText(aRow.slider->max);
  }
  if (!aRow.valueNames.empty()) {
    // The test for empty above keeps size() - 1 from wrapping round; three names give "0 to 2".
    return "0 to " + std::to_string(aRow.valueNames.size() - 1);
  }
  return aRow.kind == TSettingKind::skSingle ? "a finite number" : "";
}

}  // namespace qm::settings
