/*
 * Ties the rows of the settings table to the properties of the data module and the frame, so that
 * a setting can be read or written knowing only its row. Templates turn a getter and setter pair
 * into plain functions that carry the value as a TSettingValue. At the first use these bindings
 * are put into the table's order and checked against it, and the result is kept. From then on
 * GetSetting and SetSetting find a binding by the row's position in the table and call its module
 * or its frame functions.
 */
#include "data/setting_binding.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "data/data_module.h"
#include "models/mobile_model.h"
#include "scene/mobile_frame.h"

namespace qm::data {

namespace {

using scene::TfraMobile;
using settings::TSettingKind;
using settings::TSettingRow;
using settings::TSettingValue;

// The kind of a property's type: float, bool and std::string have their own, every integer
// and enumeration is an integer.
template <typename T>
constexpr TSettingKind KindFor() {
  // The order of the tests matters: bool is an integral type too, so it has to be caught before
  // the last branch.
  if constexpr (std::is_same_v<T, float>) {
    return TSettingKind::skSingle;
  } else if constexpr (std::is_same_v<T, bool>) {
    return TSettingKind::skBoolean;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return TSettingKind::skString;
  } else {
    // The condition depends on T, so it fails only for a type that gets here: a property of type
    // double stops the build instead of being stored as an integer.
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a property of no setting kind");
    return TSettingKind::skInteger;
  }
}

// The kind of the property that Getter reads from a TObject.
template <typename TObject, auto Getter>
constexpr TSettingKind kPropertyKind =
    KindFor<std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const TObject&>>>();

// The kind's number serves as the index into the variant, so the enumerators of TSettingKind and
// the alternatives of TSettingValue must stay in the same order.
template <TSettingKind K>
using TKindType = std::variant_alternative_t<static_cast<std::size_t>(K), TSettingValue>;

// The kind comes from the getter's return type without const and reference, so Language, which
// returns const std::string&, gives a string value holding a copy.
template <typename TObject, auto Getter>
TSettingValue GetProperty(const TObject& aObject) {
  constexpr TSettingKind kind = kPropertyKind<TObject, Getter>;
  // Naming the alternative by index leaves no choice to overload resolution, and the cast brings
  // enumerations and other integer types to the one integer type of the variant.
  return TSettingValue(std::in_place_index<static_cast<std::size_t>(kind)>,
                       static_cast<TKindType<kind>>((aObject.*Getter)()));
}

// The kind is the getter's, so getter and setter must agree on it. A value that holds another kind
// raises std::bad_variant_access before the setter is called. Ranges are not checked here; the
// setter gets the value as it is.
template <typename TObject, auto Getter, auto Setter>
void SetProperty(TObject& aObject, const TSettingValue& aValue) {
  constexpr TSettingKind kind = kPropertyKind<TObject, Getter>;
  (aObject.*Setter)(std::get<static_cast<std::size_t>(kind)>(aValue));
}

// The getter and setter of one setting's property.
struct TBinding {
  const char* name;
  TSettingKind kind;
  // Tells which pair of pointers below is filled; the other pair stays null and must not be
  // called.
  bool isFrameProperty;
  TSettingValue (*moduleGetter)(const TdatMobile&) = nullptr;
  void (*moduleSetter)(TdatMobile&, const TSettingValue&) = nullptr;
  TSettingValue (*frameGetter)(const TfraMobile&) = nullptr;
  void (*frameSetter)(TfraMobile&, const TSettingValue&) = nullptr;
};

// The member pointers are template arguments, so each property gets functions of its own whose
// plain addresses fit into TBinding, with nothing captured.
template <auto Getter, auto Setter>
TBinding ModuleProperty(const char* aName) {
  TBinding binding{aName, kPropertyKind<TdatMobile, Getter>, false};
  binding.moduleGetter = &GetProperty<TdatMobile, Getter>;
  binding.moduleSetter = &SetProperty<TdatMobile, Getter, Setter>;
  return binding;
}

template <auto Getter, auto Setter>
TBinding FrameProperty(const char* aName) {
  TBinding binding{aName, kPropertyKind<TfraMobile, Getter>, true};
  binding.frameGetter = &GetProperty<TfraMobile, Getter>;
  binding.frameSetter = &SetProperty<TfraMobile, Getter, Setter>;
  return binding;
}

// The enumerations' numbers are the stored ones, which the settings table names.
static_assert(models::mmCalvane == 0 && models::mmPellar == 1 && models::mmStellor == 2 &&
              models::mmOndrel == 3 && std::size(settings::kMobileModelNames) == 4);
// The two numbers pinned here are the last of the six names, 4 and 5; renumbering them would
// change what already stored values mean, so it fails the build.
static_assert(scene::mcGenerated == 4 && scene::mcDesign == 5 &&
              std::size(settings::kMobileChoiceNames) == 6);
static_assert(mdPrimaryMonitor == 0 && mdEveryMonitor == 1 &&
              std::size(settings::kMonitorModeNames) == 2);
static_assert(scene::esMonochrome == 0 && scene::esBgImage == 1 && scene::esSkyBox == 2 &&
              std::size(settings::kEnvironmentStyleNames) == 3);

// The order here is free, because BindRows arranges the entries by the table. A new setting needs
// both an entry here and a row of the same name, kind and place.
std::vector<TBinding> MakeBindings() {
  using F = TfraMobile;
  using M = TdatMobile;
  return {
      ModuleProperty<&M::Language, &M::SetLanguage>("Language"),
      ModuleProperty<&M::ActScreenMode, &M::SetActScreenMode>("ActScreenMode"),
      ModuleProperty<&M::DoModeChange, &M::SetDoModeChange>("DoModeChange"),
      ModuleProperty<&M::MonitorMode, &M::SetMonitorMode>("MonitorMode"),
      FrameProperty<&F::MobileSeed, &F::SetMobileSeed>("MobileSeed"),
      FrameProperty<&F::MobileDesign, &F::SetMobileDesign>("MobileDesign"),
      FrameProperty<&F::MobileModel, &F::SetMobileModel>("MobileModel"),
      FrameProperty<&F::HasLensflare, &F::SetHasLensflare>("HasLensflare"),
      FrameProperty<&F::IsBlindingActive, &F::SetIsBlindingActive>("IsBlindingActive"),
      FrameProperty<&F::HasShadows, &F::SetHasShadows>("HasShadows"),
      FrameProperty<&F::SmoothEdges, &F::SetSmoothEdges>("SmoothEdges"),
      FrameProperty<&F::ViewDistance, &F::SetViewDistance>("ViewDistance"),
      FrameProperty<&F::ViewFocalLength, &F::SetViewFocalLength>("ViewFocalLength"),
      FrameProperty<&F::ViewHeight, &F::SetViewHeight>("ViewHeight"),
      FrameProperty<&F::ViewPosAngle, &F::SetViewPosAngle>("ViewPosAngle"),
      FrameProperty<&F::ViewRotation, &F::SetViewRotation>("ViewRotation"),
      FrameProperty<&F::LightPosAngle, &F::SetLightPosAngle>("LightPosAngle"),
      FrameProperty<&F::LightHeight, &F::SetLightHeight>("LightHeight"),
      FrameProperty<&F::LightIntensity, &F::SetLightIntensity>("LightIntensity"),
      FrameProperty<&F::WindStrength, &F::SetWindStrength>("WindStrength"),
      FrameProperty<&F::WindDuration, &F::SetWindDuration>("WindDuration"),
      FrameProperty<&F::WindPause, &F::SetWindPause>("WindPause"),
      FrameProperty<&F::WindHomogeneity, &F::SetWindHomogeneity>("WindHomogeneity"),
      FrameProperty<&F::EnvironmentStyle, &F::SetEnvironmentStyle>("EnvironmentStyle"),
      FrameProperty<&F::Backcolor, &F::SetBackcolor>("Backcolor"),
      FrameProperty<&F::BackgroundImage, &F::SetBackgroundImage>("BackgroundImage"),
      FrameProperty<&F::SkyBox, &F::SetSkyBox>("SkyBox"),
  };
}

// The bindings in the order of the settings table's rows, each checked against its row.
std::vector<TBinding> BindRows() {
  const std::vector<TBinding> bindings = MakeBindings();
  std::vector<TBinding> bound;
  for (const TSettingRow& row : settings::SettingsTable()) {
    const TBinding* found = nullptr;
    for (const TBinding& binding : bindings) {
      if (std::string_view(binding.name) == row.name) {
        found = &binding;
      }
    }
    // The null test comes first, so the others can rely on a found binding. A kind mismatch is
    // caught here, before a value of the wrong alternative could reach a setter.
    if (found == nullptr || found->kind != row.kind ||
        found->isFrameProperty != row.IsFrameSetting()) {
      throw std::logic_error(std::string("the setting \"") + row.name +
                             "\" has no property of its kind and place");
    }
    bound.push_back(*found);
  }
  // Every row has found a binding by now, so a difference in number means a binding left over: 27
  // bindings against 26 rows end here. Two bindings of one name are noticed the same way, as only
  // the later one is taken for the row.
  if (bound.size() != bindings.size()) {
    throw std::logic_error("a property is bound to no row of the settings table");
  }
  return bound;
}

const TBinding& BindingOf(const TSettingRow& aRow) {
  // Built once, at the first call. If BindRows throws, nothing is kept and the next call tries
  // again.
  static const std::vector<TBinding> kBindings = BindRows();
  const std::span<const TSettingRow> table = settings::SettingsTable();
  // std::less orders pointers into different arrays as well, which the built-in comparison does
  // not guarantee.
  const std::less<const TSettingRow*> before;
  // The row must be an element of the table itself; a copy with the same name is refused, since
  // its address gives no position.
  if (before(&aRow, table.data()) || !before(&aRow, table.data() + table.size())) {
    throw std::logic_error(std::string("the setting \"") + aRow.name +
                           "\" is no row of the settings table");
  }
  // The distance from the table's start is the index: the third row gives 2, and so the third
  // binding.
  return kBindings[static_cast<std::size_t>(&aRow - table.data())];
}

}  // namespace

TSettingValue GetSetting(const TSettingRow& aRow, const TdatMobile& aModule,
                         const TfraMobile& aFrame) {
  const TBinding& binding = BindingOf(aRow);
  return binding.isFrameProperty ? binding.frameGetter(aFrame) : binding.moduleGetter(aModule);
}

// aValue must hold the alternative of the row's kind. Whatever the property's setter throws passes
// through to the caller.
void SetSetting(const TSettingRow& aRow, TdatMobile& aModule, TfraMobile& aFrame,
                const TSettingValue& aValue) {
  const TBinding& binding = BindingOf(aRow);
  if (binding.isFrameProperty) {
    binding.frameSetter(aFrame, aValue);
  } else {
    binding.moduleSetter(aModule, aValue);
  }
}

}  // namespace qm::data
