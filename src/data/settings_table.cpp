/*
 * Describes each setting as a row of data, so that loading, saving and presenting settings can
 * loop over one table. Templates turn a getter and setter known at compile time into plain
 * function pointers that exchange TSettingValue, with the kind deduced from the getter's return
 * type. MakeTable appends the rows, and small helpers amend the row added last, so their calls
 * must directly follow its push. The table is built on first use, and a row's Get and Set then
 * pick the module or the frame by its place.
 */
#include "data/settings_table.h"

#include <charconv>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/data_module.h"
#include "models/mobile_model.h"
#include "scene/mobile_frame.h"

namespace qm::data {

namespace {

using scene::TfraMobile;

// The kind of a property's type: float, bool and std::string have their own, every integer
// and enumeration is an integer.
template <typename T>
constexpr TSettingKind KindFor() {
  if constexpr (std::is_same_v<T, float>) {
    return TSettingKind::skSingle;
  } else if constexpr (std::is_same_v<T, bool>) {
    // bool also counts as an integral type, so it has to be tested before the last branch, which
    // would otherwise make it an integer setting.
    return TSettingKind::skBoolean;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return TSettingKind::skString;
  } else {
    // The condition depends on T, so it stops compilation only for a type that reaches this
    // branch, such as double.
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a property of no setting kind");
    return TSettingKind::skInteger;
  }
}

// The kind of the property that Getter reads from a TObject.
template <typename TObject, auto Getter>
constexpr TSettingKind kPropertyKind =
    KindFor<std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const TObject&>>>();

// Maps a kind back to its C++ type by position: skInteger is 1, and alternative 1 of TSettingValue
// is std::int32_t. Reordering the enumeration or the variant alone would break this and KindOf.
template <TSettingKind K>
using TKindType = std::variant_alternative_t<static_cast<std::size_t>(K), TSettingValue>;

// The getter is a template argument, so each instantiation is an ordinary function whose address
// fits the row's getter pointer.
template <typename TObject, auto Getter>
TSettingValue GetProperty(const TObject& aObject) {
  constexpr TSettingKind kind = kPropertyKind<TObject, Getter>;
  // The alternative is chosen by index, not by overload resolution, and the cast first turns an
  // enumeration or another integer type into std::int32_t.
  return TSettingValue(std::in_place_index<static_cast<std::size_t>(kind)>,
                       static_cast<TKindType<kind>>((aObject.*Getter)()));
}

// std::get throws std::bad_variant_access when the value holds another kind than K. The setter
// receives the variant's own type, so the setter of an enumeration property must accept a
// std::int32_t.
template <typename TObject, TSettingKind K, auto Setter>
void SetProperty(TObject& aObject, const TSettingValue& aValue) {
  (aObject.*Setter)(std::get<static_cast<std::size_t>(K)>(aValue));
}

// A setting that the data module keeps.
template <auto Getter, auto Setter>
TSettingRow ModuleSetting(const char* aName, TSettingValue aDefault, const char* aHelp) {
  // The kind comes from the getter alone and is not compared with aDefault, so the caller must
  // pass a default that already holds the matching alternative.
  constexpr TSettingKind kind = kPropertyKind<TdatMobile, Getter>;
  // The braces leave whatever is not assigned below at its empty or null initial value, including
  // the frame's pair of accessors.
  TSettingRow row{};
  row.name = aName;
  row.kind = kind;
  row.place = TSettingPlace::spDataModule;
  row.defaultValue = std::move(aDefault);
  row.help = aHelp;
  row.moduleGetter = &GetProperty<TdatMobile, Getter>;
  row.moduleSetter = &SetProperty<TdatMobile, kind, Setter>;
  return row;
}

// A property of the frame; aDefault is the frame's initial value.
template <auto Getter, auto Setter>
TSettingRow FrameSetting(const char* aName, TSettingPlace aPlace, TSettingValue aDefault,
                         const char* aHelp) {
  constexpr TSettingKind kind = kPropertyKind<TfraMobile, Getter>;
  TSettingRow row{};
  row.name = aName;
  row.kind = kind;
  row.place = aPlace;
  // LoadSettings falls back on what the frame shows now, not on this value, so a change here needs
  // the same change in the frame's initial value.
  row.defaultValue = std::move(aDefault);
  row.help = aHelp;
  // aPlace must be one of the two frame places: with spDataModule, Get would call the module
  // getter, which stays null here.
  row.frameGetter = &GetProperty<TfraMobile, Getter>;
  row.frameSetter = &SetProperty<TfraMobile, kind, Setter>;
  return row;
}

// A single of the frame with the options dialog's slider.
template <auto Getter, auto Setter>
TSettingRow SliderSetting(const char* aName, float aMin, float aMax, float aInterval, int aDecimals,
                          float aDefault, const char* aCaptionItem, const char* aHelp) {
  TSettingRow row = FrameSetting<Getter, Setter>(aName, TSettingPlace::spFrame, aDefault, aHelp);
  // ControlCaptionItem prefers the slider's caption, so these rows need no captionItem of their
  // own. The words for the ends stay null until SliderWords sets them.
  row.slider = TSliderRange{aMin, aMax, aInterval, aDecimals, aCaptionItem};
  return row;
}

// The position is the stored number, so names and captions must keep the same order. The captions
// run from GroupBox3 down to GroupBox1, the items that the Backcolor, BackgroundImage and SkyBox
// rows use too.
constexpr const char* kEnvironmentStyleNames[] = {"Monochrome", "BgImage", "SkyBox"};
// The group boxes of the background tab, one per style.
constexpr const char* kEnvironmentStyleCaptionItems[] = {
    "ROOT.GroupBox3.Caption", "ROOT.GroupBox2.Caption", "ROOT.GroupBox1.Caption"};

// The rows hold spans over these arrays and copy nothing, so the arrays must live as long as the
// table.
constexpr const char* kMonitorModeNames[] = {"Primary", "Every"};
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
  // At least one row must have been pushed. Both fields are overwritten, so leaving out
  // aCaptionItem sets the caption to null.
  aRows.back().tabItem = aTabItem;
  aRows.back().captionItem = aCaptionItem;
}

// The words for the ends of the last row's slider.
void SliderWords(std::vector<TSettingRow>& aRows, const char* aLow, const char* aHigh) {
  // The optional is dereferenced unchecked, so the last row must come from SliderSetting.
  aRows.back().slider->lowWord = aLow;
  aRows.back().slider->highWord = aHigh;
}

// The order of the pushes is the order in which LoadSettings calls the setters: the model comes
// first among the frame's rows, and the style comes before the colour, the image and the skybox.
std::vector<TSettingRow> MakeTable() {
  using P = TSettingPlace;
  using F = TfraMobile;
  using M = TdatMobile;
  // A push may move the rows in memory, so the code reaches them through back() and keeps no
  // reference across pushes.
  std::vector<TSettingRow> rows;
  // The help text is split after \xA7 because a hex escape swallows every hex digit that follows,
  // and the "a" of "ais" is one.
  rows.push_back(ModuleSetting<&M::Language, &M::SetLanguage>(
      "Language", std::string("English"),
      "the interface language: Dansk, Deutsch, English, Fran\xC3\xA7"
      "ais or Italiano"));
  // ReadUserSetting reads such a row as text whatever its kind, so only a string setting may carry
  // this flag.
  rows.back().fallsBackToMachine = true;
  ShownAt(rows, nullptr, "ROOT.Label2.Caption");

  // Entry 0 is the mode in force when the TScreenModeList is made with sloIncludeOriginalMode,
  // which puts that mode first.
  rows.push_back(ModuleSetting<&M::ActScreenMode, &M::SetActScreenMode>(
      "ActScreenMode", std::int32_t{-1},
      "the display mode the saver switches to: an entry of the display-mode list, 0 for the "
      "mode in force, -1 for none"));
  ShownAt(rows, kScreenTab, "ROOT.Label6.Caption");

  rows.push_back(ModuleSetting<&M::DoModeChange, &M::SetDoModeChange>(
      "DoModeChange", true, "whether the saver switches the display to that mode"));
  ShownAt(rows, kScreenTab, "ROOT.lblModeChange.Caption");

  rows.push_back(ModuleSetting<&M::MonitorMode, &M::SetMonitorMode>(
      "MonitorMode", std::int32_t{mdPrimaryMonitor},
      "where the saver shows the mobile: Primary (the primary monitor; the others stay plain) "
      "or Every (every monitor)"));
  rows.back().valueNames = kMonitorModeNames;
  // Any other number is the primary monitor.
  rows.back().accepts = [](const TSettingValue& aValue) {
    // The value has the row's kind, so std::get succeeds. When the result is false, LoadSettings
    // skips the row and the module keeps the value it has.
    const std::int32_t mode = std::get<std::int32_t>(aValue);
    return mode == mdPrimaryMonitor || mode == mdEveryMonitor;
  };
  ShownAt(rows, kScreenTab, "ROOT.grpMonitorMode.Caption");
  rows.back().valueCaptionItems = kMonitorModeCaptionItems;

  rows.push_back(FrameSetting<&F::MobileModel, &F::SetMobileModel>(
      "MobileModel", P::spFrame, std::int32_t{models::mmOndrel}, "the mobile model"));
  rows.back().valueNames = kMobileModelNames;
  // The frame builds only the four models.
  rows.back().accepts = [](const TSettingValue& aValue) {
    return models::IsMobileModel(std::get<std::int32_t>(aValue));
  };
  ShownAt(rows, nullptr, "ROOT.Label1.Caption");

  rows.push_back(FrameSetting<&F::HasLensflare, &F::SetHasLensflare>(
      "HasLensflare", P::spFrame, true, "the lens flare around the light"));
  ShownAt(rows, kEffectsTab, "ROOT.chkLensflare.Caption");

  rows.push_back(FrameSetting<&F::IsBlindingActive, &F::SetIsBlindingActive>(
      "IsBlindingActive", P::spFrame, true, "the glare when the camera looks into the light"));
  ShownAt(rows, kEffectsTab, "ROOT.chkBlinding.Caption");

  rows.push_back(FrameSetting<&F::HasShadows, &F::SetHasShadows>(
      "HasShadows", P::spFrame, false, "the mobile's shadow on a plane behind it"));
  ShownAt(rows, kEffectsTab, "ROOT.chkShadow.Caption");

  rows.push_back(FrameSetting<&F::SmoothEdges, &F::SetSmoothEdges>(
      "SmoothEdges", P::spFrame, true, "smooth edges: the picture drawn multisampled"));
  // LoadSettings applies the machine's choice to the frame before it reads the rows. With nothing
  // stored, the row falls back on the frame's current value, so that choice wins over the true
  // given above.
  rows.back().defaultNote = "false with a software graphics driver";
  ShownAt(rows, kEffectsTab, "ROOT.chkSmoothEdges.Caption");

  // The numbers are minimum, maximum, interval, decimals and default: 0.1 to 4 in steps of 0.1,
  // one decimal, starting at 0.7. They describe the slider only; LoadSettings does not compare a
  // stored number with them.
  rows.push_back(SliderSetting<&F::ViewDistance, &F::SetViewDistance>(
      "ViewDistance", 0.1f, 4, 0.1f, 1, 0.7f, "MANUAL.ViewDistance",
      "the camera's distance from the mobile, in metres"));
  ShownAt(rows, kCameraTab);
  SliderWords(rows, "Near", "Far");

  rows.push_back(SliderSetting<&F::ViewFocalLength, &F::SetViewFocalLength>(
      "ViewFocalLength", 18, 100, 1, 1, 33, "MANUAL.ViewFocalLength",
      "the camera's focal length, in millimetres"));
  ShownAt(rows, kCameraTab);
  SliderWords(rows, "Wide", "Telephoto");

  rows.push_back(SliderSetting<&F::ViewHeight, &F::SetViewHeight>(
      "ViewHeight", 0, 3, 0.1f, 1, 1.6f, "MANUAL.ViewHeight", "the camera's height, in metres"));
  ShownAt(rows, kCameraTab);
  SliderWords(rows, "Low", "High");

  // The range ends at 359 because 360 degrees is the same angle as 0.
  rows.push_back(SliderSetting<&F::ViewPosAngle, &F::SetViewPosAngle>(
      "ViewPosAngle", 0, 359, 5, 0, 0, "MANUAL.ViewPosAngle",
      "the camera's angle around the mobile, in degrees"));
  ShownAt(rows, kCameraTab);

  // Steps of 0.05 need two decimals, since one decimal could not tell 0.05 from its neighbours.
  // The sign gives the direction of the circling.
  rows.push_back(SliderSetting<&F::ViewRotation, &F::SetViewRotation>(
      "ViewRotation", -2, 2, 0.05f, 2, 0.1f, "MANUAL.ViewRotation",
      "how far the camera circles the mobile at every step, in degrees"));
  ShownAt(rows, kCameraTab);

  rows.push_back(SliderSetting<&F::LightPosAngle, &F::SetLightPosAngle>(
      "LightPosAngle", 0, 359, 5, 0, 0, "MANUAL.LightPosAngle",
      "the light's angle around the mobile, in degrees"));
  ShownAt(rows, kLightTab);

  rows.push_back(SliderSetting<&F::LightHeight, &F::SetLightHeight>(
      "LightHeight", 0, 3, 0.1f, 1, 1.6f, "MANUAL.LightHeight", "the light's height, in metres"));
  ShownAt(rows, kLightTab);
  SliderWords(rows, "Low", "High");

  rows.push_back(SliderSetting<&F::LightIntensity, &F::SetLightIntensity>(
      "LightIntensity", 0, 100, 10, 0, 100, "MANUAL.LightIntensity",
      "the light's intensity, in percent"));
  ShownAt(rows, kLightTab);
  SliderWords(rows, "Dim", "Bright");

  rows.push_back(SliderSetting<&F::WindStrength, &F::SetWindStrength>(
      "WindStrength", 0.1f, 10, 0.1f, 1, 0.5f, "MANUAL.WindStrength",
      "the strength of the gusts of wind"));
  ShownAt(rows, kWindTab);
  SliderWords(rows, "Weak", "Strong");

  rows.push_back(SliderSetting<&F::WindDuration, &F::SetWindDuration>(
      "WindDuration", 0, 10, 0.5f, 1, 5, "MANUAL.WindDuration", "the longest gust, in seconds"));
  ShownAt(rows, kWindTab);
  SliderWords(rows, "Short", "Long");

  rows.push_back(SliderSetting<&F::WindPause, &F::SetWindPause>(
      "WindPause", 0, 60, 1, 0, 15, "MANUAL.WindPause",
      "the time from one wave of gusts to the next, in seconds"));
  ShownAt(rows, kWindTab);
  SliderWords(rows, "Short", "Long");

  rows.push_back(SliderSetting<&F::WindHomogeneity, &F::SetWindHomogeneity>(
      "WindHomogeneity", 0, 100, 0.5f, 1, 85, "MANUAL.WindHomogeneity",
      "how alike the directions of the gusts are, in percent"));
  ShownAt(rows, kWindTab);

  // From here on the rows are background settings, which LoadSettings skips in preview mode before
  // it sets a plain background of its own.
  rows.push_back(FrameSetting<&F::EnvironmentStyle, &F::SetEnvironmentStyle>(
      "EnvironmentStyle", P::spFrameBackground, std::int32_t{scene::esSkyBox},
      "the background: the plain colour, the image or the skybox"));
  rows.back().valueNames = kEnvironmentStyleNames;
  ShownAt(rows, kBackgroundTab);
  rows.back().valueCaptionItems = kEnvironmentStyleCaptionItems;

  rows.push_back(FrameSetting<&F::Backcolor, &F::SetBackcolor>(
      "Backcolor", P::spFrameBackground, std::int32_t{clBlack}, "the plain background colour"));
  // The flag changes only how the number is understood; it is stored like any other integer. In
  // this form 0x996600 is blue 0x99, green 0x66 and red 0.
  rows.back().isColor = true;
  ShownAt(rows, kBackgroundTab, "ROOT.GroupBox3.Caption");

  rows.push_back(FrameSetting<&F::BackgroundImage, &F::SetBackgroundImage>(
      "BackgroundImage", P::spFrameBackground, std::string("Wall_Grey.jpg"),
      "the background image, a file of the folder Environment/BgImages"));
  ShownAt(rows, kBackgroundTab, "ROOT.GroupBox2.Caption");
  // The row only names the source of the choices and does not check a stored name against it.
  rows.back().choices = TSettingChoices::scBgImages;

  rows.push_back(FrameSetting<&F::SkyBox, &F::SetSkyBox>(
      "SkyBox", P::spFrameBackground, std::string("Serenity"),
      "the skybox, a folder of the folder Environment/SkyBoxes"));
  ShownAt(rows, kBackgroundTab, "ROOT.GroupBox1.Caption");
  rows.back().choices = TSettingChoices::scSkyBoxes;
  return rows;
}

}  // namespace

// The place alone selects the pointer, so a row's place must not be changed after its accessors
// are set.
TSettingValue TSettingRow::Get(const TdatMobile& aModule, const scene::TfraMobile& aFrame) const {
  return IsFrameSetting() ? frameGetter(aFrame) : moduleGetter(aModule);
}

void TSettingRow::Set(TdatMobile& aModule, scene::TfraMobile& aFrame,
                      const TSettingValue& aValue) const {
  // accepts is not consulted here, so a caller with a value from outside must test it first, as
  // LoadSettings does.
  if (IsFrameSetting()) {
    frameSetter(aFrame, aValue);
  } else {
    moduleSetter(aModule, aValue);
  }
}

std::span<const TSettingRow> SettingsTable() {
  // Built once, on the first call, and not changed afterwards, so spans and the row pointers from
  // FindSetting stay valid until static objects are destroyed.
  static const std::vector<TSettingRow> kTable = MakeTable();
  return kTable;
}

const TSettingRow* FindSetting(std::string_view aName) {
  // The first match wins, so a setting's name must be unique in the table.
  for (const TSettingRow& row : SettingsTable()) {
    if (aName == row.name) {
      return &row;
    }
  }
  return nullptr;
}

std::string SettingValueText(const TSettingValue& aValue) {
  switch (KindOf(aValue)) {
    case TSettingKind::skString:
      return std::get<std::string>(aValue);
    case TSettingKind::skInteger:
      return std::to_string(std::get<std::int32_t>(aValue));
    case TSettingKind::skBoolean:
      return std::get<bool>(aValue) ? "true" : "false";
    case TSettingKind::skSingle:
      break;
  }
  // The shortest text that reads back as the same single.
  char text[32];
  // to_chars ignores the locale and writes no terminating zero, hence the string is built up to
  // result.ptr. The shortest form of a single fits easily in 32 characters.
  const auto result = std::to_chars(text, text + sizeof text, std::get<float>(aValue));
  return std::string(text, result.ptr);
}

}  // namespace qm::data
