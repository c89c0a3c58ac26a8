// Loading and saving the settings through the system's own store (the registry under Wine,
// the settings files elsewhere), with a real data module and real scene frames; and the
// display-mode operations over ActScreenMode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "data/setting_binding.h"
#include "models/mobile_model.h"
#include "registry/registry_value.h"
#include "scene/mobile_frame.h"
#include "settings/settings_store.h"
#include "support/recorded_display_settings.h"
#include "support/test_machine_settings.h"
#include "support/test_paths.h"

namespace qm::data {
namespace {

using platform::TDisplayMode;
using platform::TRegistryRoot;
using platform::TRegistryStore;
using platform::TRegistryType;
using platform::TRegistryValue;
using qm::testing::MakeMode;
using qm::testing::TTestMachineSettings;
using scene::TfraMobile;
using settings::FindSetting;
using settings::KindOf;
using settings::kSettingsKey;
using settings::SettingsTable;
using settings::SettingValueText;
using settings::TSettingKind;
using settings::TSettingRow;
using settings::TSettingValue;

constexpr TRegistryRoot kUser = TRegistryRoot::rkCurrentUser;
// The user's settings key spelled with its root, as SavingStopsAtTheFirstWriteThatFails expects to
// find it in the error report.
const std::string kUserKeyName = std::string("HKEY_CURRENT_USER\\") + kSettingsKey;

// A display with a few modes that notes every switch instead of making it. The data module's
// list shows "< Original >" (1024x768), then 800x600, 1280x1024 and 1024x768; the 16-bit
// mode is not compatible and is left out.
struct TRecordingDisplay : qm::testing::TRecordedDisplaySettings {
  TRecordingDisplay() {
    modes = {MakeMode(800, 600), MakeMode(1280, 1024), MakeMode(1024, 768), MakeMode(640, 480, 16)};
    // Copied from the list, so it must follow the filling of modes. The original mode is therefore
    // 1024x768, which is what ActScreenMode -1 and 0 switch to in
    // ScreenModeOperationsFollowActScreenMode.
    current = modes[2];
  }
};

// The system's store, except that setting one value fails, as a full disk or a key that may
// not be written would make it.
class TStoreFailingAt : public TRegistryStore {
 public:
  // The store is borrowed, not owned, and must outlive this wrapper. The name is taken by value
  // and moved into the field.
  TStoreFailingAt(TRegistryStore& aStore, std::string aFailingName)
      : fStore(&aStore), fFailingName(std::move(aFailingName)) {}

  TQuery QueryValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                    TRegistryValue& aValue) override {
    return fStore->QueryValue(aRoot, aPath, aName, aValue);
  }
  bool CreateKey(TRegistryRoot aRoot, const std::string& aPath) override {
    return fStore->CreateKey(aRoot, aPath);
  }
  bool SetValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                const TRegistryValue& aValue) override {
    // The name is compared first, so for the failing value the real store is never called and
    // nothing of it is written. The comparison is exact and looks at neither root nor path. Values
    // with other names go through, which lets a test see how far a save got.
    return aName != fFailingName && fStore->SetValue(aRoot, aPath, aName, aValue);
  }
  // A fixed text, whichever call failed. It comes back in the parentheses at the end of the
  // expected ERegistryError report.
  std::string LastError() const override { return "No space left on device"; }

 private:
  TRegistryStore* fStore;
  std::string fFailingName;
};

using TReader = TSettingValue (*)(const TdatMobile&, const TfraMobile&);

// For every setting, in the table's order: a value other than its default, and the property
// itself, read without the table.
const struct TPropertyCase {
  // Must equal the name of the table row at the same index: the tests pair this array with
  // SettingsTable() by position, and EveryRowReachesItsOwnProperty checks the pairing.
  const char* name;
  // Has to hold the same alternative as the property's getter gives, because variants with
  // different alternatives are never equal. The Language text is split after \xA7, since the "a"
  // that follows would otherwise be read as a further hex digit of the escape.
  TSettingValue value;
  // Calls the getter directly, so that a row bound to the wrong property cannot hide the mistake
  // by both setting and getting the wrong one.
  TReader read;
} kProperties[] = {
    {"Language",
     std::string("Fran\xC3\xA7"
                 "ais"),
     [](const TdatMobile& m, const TfraMobile&) -> TSettingValue { return m.Language(); }},
    {"ActScreenMode", std::int32_t{-2},
     [](const TdatMobile& m, const TfraMobile&) -> TSettingValue { return m.ActScreenMode(); }},
    {"DoModeChange", false,
     [](const TdatMobile& m, const TfraMobile&) -> TSettingValue { return m.DoModeChange(); }},
    {"MonitorMode", std::int32_t{mdEveryMonitor},
     [](const TdatMobile& m, const TfraMobile&) -> TSettingValue { return m.MonitorMode(); }},
    {"MobileSeed", std::int32_t{123456},
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.MobileSeed(); }},
    {"MobileDesign", std::string("Harbour"),
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.MobileDesign(); }},
    {"MobileModel", std::int32_t{models::mmPellar},
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue {
       // The cast picks the 32-bit integer alternative of the setting value, the one the case's
       // value holds.
       return static_cast<std::int32_t>(f.MobileModel());
     }},
    {"HasLensflare", false,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.HasLensflare(); }},
    {"IsBlindingActive", false,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.IsBlindingActive(); }},
    {"HasShadows", true,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.HasShadows(); }},
    {"SmoothEdges", false,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.SmoothEdges(); }},
    {"ViewDistance", 2.3f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.ViewDistance(); }},
    {"ViewFocalLength", 47.5f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.ViewFocalLength(); }},
    {"ViewHeight", 0.35f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.ViewHeight(); }},
    {"ViewPosAngle", 275.3f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.ViewPosAngle(); }},
    {"ViewRotation", -0.45f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.ViewRotation(); }},
    {"LightPosAngle", 95.5f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.LightPosAngle(); }},
    {"LightHeight", 2.7f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.LightHeight(); }},
    // The intensity is kept as the light's colour (a hundredth of it); 37.5 goes there and
    // back exactly.
    {"LightIntensity", 37.5f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.LightIntensity(); }},
    {"WindStrength", 7.3f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.WindStrength(); }},
    {"WindDuration", 2.5f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.WindDuration(); }},
    {"WindPause", 42.0f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.WindPause(); }},
    {"WindHomogeneity", 12.5f,
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.WindHomogeneity(); }},
    {"EnvironmentStyle", std::int32_t{scene::esBgImage},
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.EnvironmentStyle(); }},
    {"Backcolor", static_cast<std::int32_t>(RGBColor(0x12, 0x34, 0x56)),
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue {
       // The colour is unsigned while integer settings are signed, so both this and the expected
       // value are cast. Red is in the lowest byte: RGBColor(0x12, 0x34, 0x56) is 0x00563412,
       // stored as the bytes 12 34 56 00.
       return static_cast<std::int32_t>(f.Backcolor());
     }},
    {"BackgroundImage", std::string("Wall_Blue.jpg"),
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.BackgroundImage(); }},
    {"SkyBox", std::string("Night"),
     [](const TdatMobile&, const TfraMobile& f) -> TSettingValue { return f.SkyBox(); }},
};

// The form in which the store keeps a value of a kind.
TRegistryValue Encoded(const TSettingValue& aValue) {
  // Chooses the encoder by the kind the value holds, not by a table row. The single leaves the
  // switch and is encoded after it, so that the function ends in a return without needing a
  // default label.
  switch (KindOf(aValue)) {
    case TSettingKind::skString:
      return registry::EncodeString(std::get<std::string>(aValue));
    case TSettingKind::skInteger:
      return registry::EncodeInteger(std::get<std::int32_t>(aValue));
    case TSettingKind::skBoolean:
      return registry::EncodeBoolean(std::get<bool>(aValue));
    case TSettingKind::skSingle:
      break;
  }
  return registry::EncodeSingle(std::get<float>(aValue));
}

// The quotes make blanks and empty texts visible in a failure message.
std::string Text(const TSettingValue& aValue) {
  return "\"" + SettingValueText(aValue) + "\"";
}

// An account of its own for one case of a table: its settings store, with the data and
// physics folders set machine-wide.
class TCaseAccount {
 public:
  TCaseAccount() {
    fMachine.SetString("DataPath", qm::testing::ContentDir());
    fMachine.SetString("ODEPath", qm::testing::OdeFolder());
  }
  // The reference is good for as long as the account lives. The tests declare the account before
  // the module that uses its store, so that the module is destroyed first.
  TRegistryStore& Store() { return fMachine.Store(); }
  void SetString(const std::string& aName, const std::string& aValue) {
    fMachine.SetString(aName, aValue);
  }
  // The user's stored value aName, or nothing.
  std::optional<TRegistryValue> Stored(const char* aName) {
    TRegistryValue value;
    // Any answer but qFound gives nothing, so a test that expects an absent value cannot tell a
    // missing one from one that could not be read.
    if (Store().QueryValue(kUser, kSettingsKey, aName, value) != TRegistryStore::TQuery::qFound) {
      return std::nullopt;
    }
    return value;
  }

 private:
  TTestMachineSettings fMachine;
};

// A test can make several modules and frames one after another on the one store, each pair
// standing for a run of the program, and what passes between them is what was stored. The errors
// and warnings of all of them gather in the same two lists. displayLanguage and
// smoothEdgesByDefault are copied into the module's environment, so a test has to set them before
// it calls MakeModule.
class SettingsPersistenceTest : public ::testing::Test {
 protected:
  SettingsPersistenceTest() {
    machine.SetString("DataPath", qm::testing::ContentDir());
    machine.SetString("ODEPath", qm::testing::OdeFolder());
  }

  // Builds a module over aStore, or over the fixture's own store when aStore is null. A store
  // passed in is borrowed and must outlive the module. The module also gets a pointer to display
  // and callbacks that capture this fixture, so it must not outlive the test.
  std::unique_ptr<TdatMobile> MakeModule(TRegistryStore* aStore = nullptr) {
    TdatMobileEnvironment environment;
    environment.registry = aStore != nullptr ? aStore : &machine.Store();
    environment.display = &display;
    environment.physicsLibraryFileName = qm::testing::OdeFileName();
    environment.machineSettingsPlace = machine.Place();
    // Errors and warnings are collected instead of shown, so that a test can compare their texts
    // or expect that there were none.
    environment.showError = [this](const Exception& e) { errors.push_back(e.Report()); };
    environment.warn = [this](const std::string& aText) { warnings.push_back(aText); };
    environment.displayLanguage = displayLanguage;
    environment.smoothEdgesByDefault = smoothEdgesByDefault;
    auto module = std::make_unique<TdatMobile>(environment);
    // A module that could not find its data or physics library would make later checks fail for
    // unrelated reasons, so the problem is reported here. The check is not fatal, because a
    // function that returns a value cannot use ASSERT; the module is returned in either case.
    EXPECT_EQ(module->StartupProblem(), "");
    return module;
  }

  // A frame as a form makes it; it counts the mobiles it builds.
  std::unique_ptr<TfraMobile> MakeFrame(TdatMobile& aModule) {
    // The frame is built on aModule by reference. The tests declare the module before the frame,
    // so the frame is destroyed first.
    auto onError = [this](const Exception& e) { errors.push_back(e.Report()); };
    // Stands in for the frame's way of making mobiles: it counts the call, then builds the real
    // mobile with the same arguments.
    auto factory = [this](models::TMobileModel aModel, const mobiles::TMobileData* aData,
                          scenegraph::TGLScene* aScene, scenegraph::TGLDummyCube* aRoot) {
      ++builds;
      return models::CreateMobileModel(aModel, aData, aScene, aRoot);
    };
    auto frame =
        std::make_unique<TfraMobile>(nullptr, aModule, onError, RandomGenerator(), factory);
    // A fixed date, since the day's generated mobile is named after it: with a seed of 0 the frame
    // is expected to show "Generated 20270103". It is set before any settings are loaded into the
    // frame.
    frame->LocalDate = [] { return platform::TLocalDate{2027, 1, 3}; };
    return frame;
  }

  // The user's stored value, raw, or nothing when it is missing.
  std::optional<TRegistryValue> Stored(const std::string& aName) {
    // Reads past the module, straight from the fixture's store, so it shows the type and bytes
    // that were written and not the setting as the module would understand it.
    TRegistryValue value;
    if (machine.Store().QueryValue(kUser, kSettingsKey, aName, value) !=
        TRegistryStore::TQuery::qFound) {
      return std::nullopt;
    }
    return value;
  }
  // Every setting that is stored for the user, raw.
  std::map<std::string, TRegistryValue> StoredSettings() {
    std::map<std::string, TRegistryValue> values;
    for (const TSettingRow& row : SettingsTable()) {
      // Settings that are not stored are left out of the map, so its size tells how many were
      // written, and an empty map means that none was.
      if (auto value = Stored(row.name)) {
        values[row.name] = *value;
      }
    }
    return values;
  }
  void Store(const std::string& aName, const TRegistryValue& aValue) {
    // The key is created first because a fresh account need not have it. Its result is not looked
    // at; the assertion on the write reports a failure. That assertion leaves only this helper, so
    // the test itself goes on.
    machine.Store().CreateKey(kUser, kSettingsKey);
    ASSERT_TRUE(machine.Store().SetValue(kUser, kSettingsKey, aName, aValue)) << aName;
  }
  static TSettingValue Value(const TdatMobile& aModule, const TfraMobile& aFrame,
                             const char* aName) {
    // The name must be one of the table's, since the row found is dereferenced without a check.
    return GetSetting(*FindSetting(aName), aModule, aFrame);
  }

  TTestMachineSettings machine;
  TRecordingDisplay display;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  // The system's interface language the module is told of: none unless a test sets one.
  std::uint16_t displayLanguage = 0;
  // What the machine says of smooth edges: nothing unless a test sets it.
  std::function<bool()> smoothEdgesByDefault;
  // Counts over all frames of a test and is not reset, so a test notes it before the step it
  // measures and compares the difference.
  int builds = 0;
};

// The system's store, noting the values it is told are not used.
class TStoreNotingUnused : public TRegistryStore {
 public:
  // Reads and writes are passed on to the borrowed store, which must outlive this one, so the
  // module sees the values a test stored there.
  explicit TStoreNotingUnused(TRegistryStore& aStore) : fStore(&aStore) {}

  TQuery QueryValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                    TRegistryValue& aValue) override {
    return fStore->QueryValue(aRoot, aPath, aName, aValue);
  }
  bool CreateKey(TRegistryRoot aRoot, const std::string& aPath) override {
    return fStore->CreateKey(aRoot, aPath);
  }
  bool SetValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                const TRegistryValue& aValue) override {
    return fStore->SetValue(aRoot, aPath, aName, aValue);
  }
  std::string LastError() const override { return fStore->LastError(); }
  void NoteUnusedValue(TRegistryRoot aRoot, const std::string& aPath,
                       const std::string& aName) override {
    // A note must name the place the value was read from: the user's root and the settings key.
    EXPECT_EQ(aRoot, kUser);
    EXPECT_EQ(aPath, kSettingsKey);
    unused.push_back(aName);
  }

  // In the order of the calls and with repeats, as a value may be noted again at a later load.
  std::vector<std::string> unused;

 private:
  TRegistryStore* fStore;
};

// Sets one row at a time and checks three things: the property read directly, the same property
// read through the table, and that no other row moved. The changes pile up, as a row keeps its new
// value while the later ones are tried.
TEST_F(SettingsPersistenceTest, EveryRowReachesItsOwnProperty) {
  const auto table = SettingsTable();
  // Fatal, because the loop uses one index for both arrays and would run past the shorter one.
  ASSERT_EQ(table.size(), std::size(kProperties));
  const auto module = MakeModule();
  const auto frame = MakeFrame(*module);
  module->LoadSettings(*frame, false);  // the module's own settings as a fresh account has them
  for (size_t i = 0; i < table.size(); ++i) {
    const TSettingRow& row = table[i];
    const TPropertyCase& c = kProperties[i];
    SCOPED_TRACE(c.name);
    ASSERT_STREQ(row.name, c.name);
    // Taken anew for each row, since the rows before it have already been changed from their
    // defaults.
    std::vector<TSettingValue> before;
    for (const TSettingRow& other : table) {
      before.push_back(GetSetting(other, *module, *frame));
    }
    // If the property already had the case's value, a setter that did nothing would pass the
    // checks below.
    ASSERT_NE(c.read(*module, *frame), c.value) << "the case changes the property";
    SetSetting(row, *module, *frame, c.value);
    EXPECT_EQ(c.read(*module, *frame), c.value) << "the property itself";
    EXPECT_EQ(GetSetting(row, *module, *frame), c.value) << "read back through the table";
    for (size_t j = 0; j < table.size(); ++j) {
      if (j != i) {
        // Catches a setter that writes to a neighbour as well, such as one wind value reaching
        // another, which the checks on the row itself would not show.
        EXPECT_EQ(GetSetting(table[j], *module, *frame), before[j])
            << table[j].name << " changed too";
      }
    }
  }
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list. The other tests that end this way rely on the same.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsPersistenceTest, AFreshAccountKeepsTheFramesInitialValues) {
  // Both passes use the same store. The second one starts from a fresh account only because the
  // first load wrote nothing, which is checked at the end of the pass.
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "saver");
    const auto module = MakeModule();
    const auto frame = MakeFrame(*module);
    module->LoadSettings(*frame, preview);
    EXPECT_EQ(module->Language(), "English");
    EXPECT_EQ(module->ActScreenMode(), -1);
    EXPECT_TRUE(module->DoModeChange());
    for (const TSettingRow& row : SettingsTable()) {
      TSettingValue expected = row.defaultValue;
      if (preview && std::string(row.name) == "EnvironmentStyle") {
        // The preview differs from the table's defaults in just these two rows: it shows one plain
        // colour, 0x996600, which with red in the lowest byte is red 0x00, green 0x66 and blue
        // 0x99.
        expected = std::int32_t{scene::esMonochrome};
      } else if (preview && std::string(row.name) == "Backcolor") {
        expected = std::int32_t{0x996600};
      }
      EXPECT_EQ(GetSetting(row, *module, *frame), expected)
          << row.name << " is " << Text(GetSetting(row, *module, *frame));
    }
    EXPECT_NE(frame->Mobile(), nullptr);
    EXPECT_TRUE(StoredSettings().empty()) << "loading writes nothing";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsPersistenceTest, SavingAndLoadingGivesBackEveryValueByteForByte) {
  const auto table = SettingsTable();
  {
    // The inner scope destroys the module and the frame before the store is read, so what the
    // second pair shows further down can come only from the store.
    const auto module = MakeModule();
    const auto frame = MakeFrame(*module);
    for (size_t i = 0; i < table.size(); ++i) {
      SetSetting(table[i], *module, *frame, kProperties[i].value);
    }
    module->SaveSettings(*frame);
  }
  const std::map<std::string, TRegistryValue> saved = StoredSettings();
  // Fatal, because the lookups with at() below throw for a name that was not saved.
  ASSERT_EQ(saved.size(), table.size()) << "all of them are written";
  for (const TPropertyCase& c : kProperties) {
    EXPECT_EQ(saved.at(c.name), Encoded(c.value)) << c.name << " = " << Text(c.value);
  }
  // The stored forms, spelled out.
  const struct {
    // Worked out by hand. DWORDs have the lowest byte first: -2 is 0xFFFFFFFE, so FE FF FF FF.
    // Singles are their four IEEE bytes in the same order: 2.5 is 0x40200000, so 00 00 20 40, and
    // -0.45 is 0xBEE66666, so 66 66 E6 BE. Texts are UTF-16 with a closing zero: the two UTF-8
    // bytes C3 A7 become the one unit E7 00.
    const char* name;
    TRegistryValue value;
  } kForms[] = {
      {"ActScreenMode", {TRegistryType::rtDWord, {0xFE, 0xFF, 0xFF, 0xFF}}},
      {"DoModeChange", {TRegistryType::rtDWord, {0, 0, 0, 0}}},
      {"HasShadows", {TRegistryType::rtDWord, {1, 0, 0, 0}}},
      {"SmoothEdges", {TRegistryType::rtDWord, {0, 0, 0, 0}}},
      {"MonitorMode", {TRegistryType::rtDWord, {1, 0, 0, 0}}},
      {"WindDuration", {TRegistryType::rtBinary, {0x00, 0x00, 0x20, 0x40}}},
      {"ViewRotation", {TRegistryType::rtBinary, {0x66, 0x66, 0xE6, 0xBE}}},
      {"Backcolor", {TRegistryType::rtDWord, {0x12, 0x34, 0x56, 0x00}}},
      {"Language",
       {TRegistryType::rtString,
        {'F', 0, 'r', 0, 'a', 0, 'n', 0, 0xE7, 0, 'a', 0, 'i', 0, 's', 0, 0, 0}}},
  };
  // Encoded() uses the registry's own encoders, so comparing with it would not notice a change in
  // the format itself. These literal bytes do, and settings that are already stored depend on
  // them.
  for (const auto& form : kForms) {
    EXPECT_EQ(saved.at(form.name), form.value) << form.name;
  }

  const auto module = MakeModule();
  const auto frame = MakeFrame(*module);
  module->LoadSettings(*frame, false);
  for (const TPropertyCase& c : kProperties) {
    // Compared exactly, singles too: they are stored as their bytes and not as decimal text, so no
    // rounding is allowed for.
    EXPECT_EQ(c.read(*module, *frame), c.value)
        << c.name << " is " << Text(c.read(*module, *frame));
  }
  // A load followed by a save must not drift. A value that changed slightly on its way through a
  // property would show up here as different bytes.
  module->SaveSettings(*frame);
  EXPECT_EQ(StoredSettings(), saved) << "saving again stores the same bytes";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsPersistenceTest, WithNoLanguageStoredTheSystemsIsTakenWhereTheOptionsSpeakIt) {
  const std::optional<std::string> kNone;
  const struct {
    const char* name;
    // A Windows language identifier, whose low ten bits are the language and the rest the region.
    // 0x0407 and 0x0807 both have 0x07 there, and German is expected for both; 0x0C0C has 0x0C,
    // which is French.
    std::uint16_t displayLanguage;
    std::optional<std::string> user;
    std::optional<std::string> machineWide;
    std::string language;
  } kCases[] = {
      {"Danish", 0x0406, kNone, kNone, "Dansk"},
      {"German of Germany", 0x0407, kNone, kNone, "Deutsch"},
      {"German of Switzerland", 0x0807, kNone, kNone, "Deutsch"},
      {"English of Britain", 0x0809, kNone, kNone, "English"},
      {"French of Canada", 0x0C0C, kNone, kNone,
       "Fran\xC3\xA7"
       "ais"},
      {"Italian", 0x0410, kNone, kNone, "Italiano"},
      {"Japanese, not spoken", 0x0411, kNone, kNone, "English"},
      {"Dutch, not spoken", 0x0413, kNone, kNone, "English"},
      {"none", 0, kNone, kNone, "English"},
      {"the machine's wins", 0x0407, kNone, "Italiano", "Italiano"},
      {"the user's wins", 0x0407, "Dansk", "Italiano", "Dansk"},
      {"a blank user's and machine's give way", 0x0410, " ", "\t", "Italiano"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Set before MakeModule, which copies it into the environment.
    displayLanguage = c.displayLanguage;
    if (c.user) {
      Store("Language", registry::EncodeString(*c.user));
    }
    if (c.machineWide) {
      machine.SetString("Language", *c.machineWide);
    }
    const auto module = MakeModule();
    const auto frame = MakeFrame(*module);
    module->LoadSettings(*frame, false);
    EXPECT_EQ(module->Language(), c.language);
    // Clears the case for the next one. The user's value is blanked, not removed, which does the
    // same here because a blank name counts as none; the machine-wide value is really removed. The
    // first case is the one that runs with no user value stored at all.
    Store("Language", registry::EncodeString(""));
    machine.Remove("Language");
  }
}

// The user's name is tried first, then the machine's, then English, as no system language is set
// here. A name is passed over when it holds nothing but blanks and control characters. One with
// anything else in it is taken exactly as stored, without trimming: " Dansk" stays " Dansk".
TEST_F(SettingsPersistenceTest, ABlankLanguageFallsBackToTheMachineAndThenToEnglish) {
  const std::optional<std::string> kNone;
  const struct {
    const char* name;
    std::optional<std::string> user;
    std::optional<std::string> machineWide;
    std::string language;
  } kCases[] = {
      {"nothing stored", kNone, kNone, "English"},
      {"the user's", "Dansk", "Deutsch", "Dansk"},
      {"blanks only", "   ", "Deutsch", "Deutsch"},
      {"empty", "", "Italiano", "Italiano"},
      {"control characters", "\t\r\n \x01", "Deutsch", "Deutsch"},
      {"a leading blank", " Dansk", "Deutsch", " Dansk"},
      {"blanks around", " Deutsch\t", kNone, " Deutsch\t"},
      {"the machine's as read", "  ", "  Italiano ", "  Italiano "},
      {"both blank", " ", "\t", "English"},
      {"the machine's only", kNone, "Deutsch", "Deutsch"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.user) {
      Store("Language", registry::EncodeString(*c.user));
    }
    if (c.machineWide) {
      machine.SetString("Language", *c.machineWide);
    }
    const auto module = MakeModule();
    const auto frame = MakeFrame(*module);
    module->LoadSettings(*frame, false);
    EXPECT_EQ(module->Language(), c.language);
    // Blanked for the next case, as above. "nothing stored" therefore has to stay the first row if
    // it is to run without any user value.
    Store("Language", registry::EncodeString(""));
    machine.Remove("Language");
  }
  // A number where the name should be counts as no name.
  Store("Language", registry::EncodeInteger(7));
  // With a machine-wide name present, the result shows that the number gave way to the next source
  // and did not merely end in English.
  machine.SetString("Language", "Deutsch");
  const auto module = MakeModule();
  const auto frame = MakeFrame(*module);
  module->LoadSettings(*frame, false);
  EXPECT_EQ(module->Language(), "Deutsch");
}

TEST_F(SettingsPersistenceTest, ThePreviewShowsThePlainColourWhateverIsStored) {
  const struct {
    const char* name;
    TSettingValue value;
  } kStored[] = {
      {"EnvironmentStyle", std::int32_t{scene::esBgImage}},
      {"Backcolor", std::int32_t{0x0000FF}},
      {"BackgroundImage", std::string("Wall_Blue.jpg")},
      {"SkyBox", std::string("Night")},
      {"ViewDistance", 2.5f},
  };
  for (const auto& stored : kStored) {
    Store(stored.name, Encoded(stored.value));
  }
  // The preview comes first on purpose of the check: the saver pass then reads the same store and
  // finds all five values, so the preview did not overwrite them.
  for (const bool preview : {true, false}) {
    SCOPED_TRACE(preview ? "preview" : "saver");
    const auto module = MakeModule();
    const auto frame = MakeFrame(*module);
    module->LoadSettings(*frame, preview);
    EXPECT_EQ(frame->ViewDistance(), 2.5f) << "the view is read in both";
    if (preview) {
      EXPECT_EQ(frame->EnvironmentStyle(), scene::esMonochrome);
      EXPECT_EQ(frame->Backcolor(), 0x996600u);
      // This name and the sky box below are the values the frame has without a load, although
      // other names are stored.
      EXPECT_EQ(frame->BackgroundImage(), "Wall_Grey.jpg") << "not read";
      EXPECT_EQ(frame->SkyBox(), "Serenity") << "not read";
      EXPECT_FALSE(frame->glSkyBox->Visible());
      EXPECT_FALSE(frame->glBgImage->Visible());
    } else {
      for (const auto& stored : kStored) {
        EXPECT_EQ(Value(*module, *frame, stored.name), stored.value) << stored.name;
      }
      EXPECT_TRUE(frame->glBgImage->Visible());
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsPersistenceTest, AValueOfAnotherFormKeepsTheFramesValue) {
  const struct {
    // The expected value is either the stored one, where its form can be read, or what the frame
    // is given before the load. "2.25" is read as a single, but "40,5" with a comma is not, so 20
    // stays. The single 1.0 has the bytes 00 00 80 3F, which taken as an integer with the lowest
    // byte first are 0x3F800000.
    const char* name;
    TRegistryValue stored;
    TSettingValue expected;
  } kCases[] = {
      // A single must be binary or text; a DWORD is not read.
      {"ViewDistance", registry::EncodeInteger(3), 1.5f},
      {"ViewHeight", registry::EncodeString("2.25"), 2.25f},
      {"ViewFocalLength", registry::EncodeString("40,5"), 20.0f},
      // A Boolean is a number, not a word; any number but 0 is true.
      {"HasShadows", registry::EncodeString("true"), false},
      {"HasLensflare", registry::EncodeInteger(2), true},
      // An integer takes up to eight binary bytes as they are.
      {"Backcolor", registry::EncodeSingle(1.0f), std::int32_t{0x3F800000}},
      {"EnvironmentStyle", registry::EncodeString("1.5"), std::int32_t{scene::esMonochrome}},
  };
  for (const auto& c : kCases) {
    Store(c.name, c.stored);
  }
  const auto module = MakeModule();
  const auto frame = MakeFrame(*module);
  // The frame's current values, which the unreadable ones keep.
  frame->SetViewDistance(1.5f);
  frame->SetViewFocalLength(20.0f);
  frame->SetHasShadows(false);
  // Starts as false so that the stored 2 has to turn it on; had it been true already, the case
  // would prove nothing.
  frame->SetHasLensflare(false);
  frame->SetEnvironmentStyle(scene::esMonochrome);
  // Has to come after the setters above, since the load replaces the values it can read and leaves
  // the others as they were just set.
  module->LoadSettings(*frame, false);
  for (const auto& c : kCases) {
    EXPECT_EQ(Value(*module, *frame, c.name), c.expected) << c.name;
  }
}

// A value stored in a form that its setting's kind is not read from is passed over as before,
// but told once, however often the settings are read, with what it is and what belongs there;
// and the store is told, so that a settings file keeps it in a copy before the next save.
TEST_F(SettingsPersistenceTest, AValueOfAnotherKindIsToldOnceAndNotedForTheStore) {
  // The end of the message for all settings that are singles, shared by three of the cases.
  const std::string real =
      "a real number (4 bytes of binary data, or a text such as \"0.5\") belongs";
  const struct {
    const char* name;
    TRegistryValue stored;
    std::string told;
  } kCases[] = {
      {"MobileModel", registry::EncodeString("Pellar"),
       "it is the text \"Pellar\", where a whole number belongs"},
      {"ViewDistance", registry::EncodeInteger(3), "it is the DWORD 3, where " + real},
      {"ViewFocalLength", registry::EncodeString("40,5"), "it is the text \"40,5\", where " + real},
      {"WindPause",
       {TRegistryType::rtBinary, {1, 2, 3, 4, 5}},
       "it is the binary data 01,02,03,04,05, where " + real},
      {"HasShadows", registry::EncodeString("true"),
       "it is the text \"true\", where a number (0 for no, 1 for yes) belongs"},
      {"SkyBox", registry::EncodeInteger(2), "it is the DWORD 2, where a text belongs"},
      {"Backcolor",
       {TRegistryType::rtMultiString, {'a', 0, 0, 0, 0, 0}},
       "it is a list of texts, where a whole number belongs"},
  };
  for (const auto& c : kCases) {
    Store(c.name, c.stored);
  }
  // Values of the right kind are read as ever, and not told.
  Store("ViewHeight", registry::EncodeString("2.25"));
  Store("HasLensflare", registry::EncodeInteger(2));
  // Wraps the fixture's store, so the values stored above are still what the module reads, while
  // its notes about unused values are caught here.
  TStoreNotingUnused store(machine.Store());
  const auto module = MakeModule(&store);
  // Never loaded, so it holds the values a frame starts with. The loaded frame must agree with it
  // for each unusable value.
  const auto fresh = MakeFrame(*module);
  const auto frame = MakeFrame(*module);
  module->LoadSettings(*frame, false);
  // The second load is what tests "once": a module that warned at each read would leave every text
  // in the list twice.
  module->LoadSettings(*frame, false);
  std::vector<std::string> expected;
  std::vector<std::string> names;
  for (const auto& c : kCases) {
    EXPECT_EQ(Value(*module, *frame, c.name), Value(*module, *fresh, c.name)) << c.name;
    expected.push_back("The stored value \"" + std::string(c.name) + "\" is not used: " + c.told +
                       ".");
    names.push_back(c.name);
  }
  EXPECT_EQ(frame->ViewHeight(), 2.25f);
  EXPECT_TRUE(frame->HasLensflare());
  // Both lists are sorted because the order of the warnings is the order of reading, which need
  // not be that of the cases.
  std::sort(expected.begin(), expected.end());
  std::sort(warnings.begin(), warnings.end());
  EXPECT_EQ(warnings, expected) << "each once";
  std::sort(names.begin(), names.end());
  std::sort(store.unused.begin(), store.unused.end());
  // Repeats are dropped here but not from the warnings: the user is to be told once, while the
  // store may be told again at each load.
  store.unused.erase(std::unique(store.unused.begin(), store.unused.end()), store.unused.end());
  EXPECT_EQ(store.unused, names);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A default that the machine chooses (smooth edges, off on a software driver) is not saved as
// if the user had chosen it, where it would stick on a better machine; a value the user chose
// or changed is, and one stored before stays stored.
TEST_F(SettingsPersistenceTest, AMachinesDefaultIsNotSavedAsTheUsersChoice) {
  const struct {
    const char* name;
    // Three states: stored as on, stored as off, or nothing stored.
    std::optional<bool> stored;  // before the run
    bool byMachine;
    std::optional<bool> set;  // by the user in the run
    // Needed where the choice equals the machine's default. In "chosen as the machine has it" the
    // user sets false over false, which leaves no change to notice, so the choice has to be
    // announced through NoteChosenSetting for it to be saved.
    bool chosen;              // told as the user's choice
    std::optional<bool> saved;
  } kCases[] = {
      {"left on a software driver", std::nullopt, false, std::nullopt, false, std::nullopt},
      {"left on a graphics card", std::nullopt, true, std::nullopt, false, std::nullopt},
      {"turned on", std::nullopt, false, true, false, true},
      {"turned off on a graphics card", std::nullopt, true, false, false, false},
      {"chosen as the machine has it", std::nullopt, false, false, true, false},
      {"stored before", false, true, std::nullopt, false, false},
      {"stored before as the machine has it", true, true, std::nullopt, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new account for each case, so that a value saved by one is not found as "stored before" by
    // the next.
    TCaseAccount account;
    TRegistryStore& store = account.Store();
    if (c.stored) {
      store.CreateKey(kUser, kSettingsKey);
      ASSERT_TRUE(
          store.SetValue(kUser, kSettingsKey, "SmoothEdges", registry::EncodeBoolean(*c.stored)));
    }
    // Replaced before each MakeModule, which copies it. The reference is to an element of kCases,
    // which outlives the modules made in the loop.
    smoothEdgesByDefault = [&c] { return c.byMachine; };
    const auto module = MakeModule(&store);
    const auto frame = MakeFrame(*module);
    module->LoadSettings(*frame, false);
    // A stored value goes before the machine's answer, and the machine's answer is used only when
    // nothing is stored.
    EXPECT_EQ(frame->SmoothEdges(), c.stored.value_or(c.byMachine));
    if (c.set) {
      frame->SetSmoothEdges(*c.set);
    }
    if (c.chosen) {
      // Comes before the save, which decides then whether the value is written.
      module->NoteChosenSetting(*FindSetting("SmoothEdges"));
    }
    module->SaveSettings(*frame);
    const std::optional<TRegistryValue> saved = account.Stored("SmoothEdges");
    EXPECT_EQ(saved.has_value(), c.saved.has_value());
    if (saved && c.saved) {
      EXPECT_EQ(*saved, registry::EncodeBoolean(*c.saved));
    }
    // Shows that the save really ran; without this, a save that wrote nothing would pass the cases
    // that expect no SmoothEdges.
    EXPECT_TRUE(account.Stored("MobileModel").has_value()) << "the other settings are saved";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The language shown while the user's key holds none (the machine-wide one, or the system's)
// is not saved as the user's choice: a machine-wide language deployed later, or a change of
// the system's, still reaches that user. A language the user picks, or had stored, is saved.
TEST_F(SettingsPersistenceTest, ALanguageTheUserNeverChoseIsNotSaved) {
  const std::optional<std::string> kNone;
  const struct {
    const char* name;
    std::optional<std::string> user;
    std::optional<std::string> machineWide;
    std::uint16_t displayLanguage;
    // What the user picks during the run; nothing means the language is left as it was loaded.
    // "picked by the user" loads Deutsch from the machine, picks Dansk and must store Dansk, while
    // "the machine's" loads the same Deutsch and must store nothing.
    std::optional<std::string> picked;
    std::optional<std::string> saved;
  } kCases[] = {
      {"nothing anywhere", kNone, kNone, 0, kNone, kNone},
      {"the machine's", kNone, "Deutsch", 0, kNone, kNone},
      {"the system's", kNone, kNone, 0x0410, kNone, kNone},
      {"picked by the user", kNone, "Deutsch", 0, "Dansk", "Dansk"},
      {"stored before", "Italiano", "Deutsch", 0, kNone, "Italiano"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TCaseAccount account;
    TRegistryStore& store = account.Store();
    store.CreateKey(kUser, kSettingsKey);
    if (c.user) {
      ASSERT_TRUE(store.SetValue(kUser, kSettingsKey, "Language", registry::EncodeString(*c.user)));
    }
    if (c.machineWide) {
      account.SetString("Language", *c.machineWide);
    }
    // Set again for each case, so the system's Italian of one case does not reach the next.
    displayLanguage = c.displayLanguage;
    const auto module = MakeModule(&store);
    const auto frame = MakeFrame(*module);
    module->LoadSettings(*frame, false);
    if (c.picked) {
      module->SetLanguage(*c.picked);
    }
    module->SaveSettings(*frame);
    // Looks at the user's key alone, so a machine-wide Deutsch does not count as saved.
    const std::optional<TRegistryValue> saved = account.Stored("Language");
    EXPECT_EQ(saved.has_value(), c.saved.has_value());
    if (saved && c.saved) {
      EXPECT_EQ(*saved, registry::EncodeString(*c.saved));
    }
    EXPECT_TRUE(account.Stored("MobileModel").has_value()) << "the other settings are saved";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A stored single that is no number, infinite or outside its slider's range would empty the
// picture (the mobile blown away, the camera at the eye or far off): it is not used, and told
// once however often the settings are read; the values in range around it are.
TEST_F(SettingsPersistenceTest, AStoredSingleOutsideItsRangeIsNotUsed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    TRegistryValue stored;
    // The value as the warning prints it, which is not always as it was stored: the text "NaN" is
    // shown as "nan", and the single 1e30 as "1e+30".
    const char* shown;
  } kCases[] = {
      {"WindStrength", registry::EncodeSingle(nan), "nan"},
      {"WindDuration", registry::EncodeSingle(infinity), "inf"},
      {"WindPause", registry::EncodeSingle(1e30f), "1e+30"},
      {"WindHomogeneity", registry::EncodeString("NaN"), "nan"},
      {"ViewDistance", registry::EncodeSingle(100), "100"},
      {"ViewFocalLength", registry::EncodeSingle(0), "0"},
      {"LightIntensity", registry::EncodeString("-inf"), "-inf"},
  };
  for (const auto& c : kCases) {
    Store(c.name, c.stored);
  }
  // A value in range among the refused ones, to show that refusing those does not stop the load.
  Store("ViewHeight", registry::EncodeSingle(2.5f));
  const auto module = MakeModule();
  const auto fresh = MakeFrame(*module);
  const auto frame = MakeFrame(*module);
  module->LoadSettings(*frame, false);
  module->LoadSettings(*frame, false);
  std::vector<std::string> expected;
  for (const auto& c : kCases) {
    // Also catches a NaN that slipped through, since a NaN equals nothing, not even itself.
    EXPECT_EQ(Value(*module, *frame, c.name), Value(*module, *fresh, c.name)) << c.name;
    const TSettingRow& row = *FindSetting(c.name);
    // The limits are taken from the row's slider, so the expected text follows a change of range.
    // The rows named in kCases must therefore have a slider.
    expected.push_back("The stored value \"" + std::string(c.name) + "\" (" + c.shown +
                       ") is not one it can take (" + SettingValueText(row.slider->min) + " to " +
                       SettingValueText(row.slider->max) + "); it is not used.");
  }
  std::sort(expected.begin(), expected.end());
  std::sort(warnings.begin(), warnings.end());
  EXPECT_EQ(warnings, expected) << "each once";
  EXPECT_EQ(frame->ViewHeight(), 2.5f);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A program that knew only the four models read a stored 4 as it reads these: not used, the
// frame keeps its model.
TEST_F(SettingsPersistenceTest, AStoredModelOutsideTheSixNeverReachesTheFrame) {
  const struct {
    std::int32_t stored;
    models::TMobileModel model;
    // How many mobiles the load itself builds: none when the stored number is refused, one when it
    // is taken, even if the frame already shows that model.
    int newBuilds;
  } kCases[] = {
      {7, models::mmPellar, 0},
      {-1, models::mmPellar, 0},
      {6, models::mmPellar, 0},
      {models::mmStellor, models::mmStellor, 1},
      {models::mmPellar, models::mmPellar, 1},  // the same model is built anew
  };
  Store("ViewHeight", registry::EncodeSingle(2.5f));
  for (const auto& c : kCases) {
    SCOPED_TRACE("MobileModel " + std::to_string(c.stored));
    Store("MobileModel", registry::EncodeInteger(c.stored));
    const auto module = MakeModule();
    const auto frame = MakeFrame(*module);
    frame->SetMobileModel(models::mmPellar);
    // Noted after SetMobileModel, so that what was built before the load is not counted.
    const int before = builds;
    module->LoadSettings(*frame, false);
    EXPECT_EQ(frame->MobileModel(), c.model);
    EXPECT_EQ(builds - before, c.newBuilds);
    EXPECT_NE(frame->Mobile(), nullptr);
    EXPECT_EQ(frame->ViewHeight(), 2.5f) << "the settings after it are read";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The generated mobile and the designs through the store: what is stored is what the frame
// shows and what it writes back; a design that is gone shows the default model, says why, and
// is then saved as that model.
TEST_F(SettingsPersistenceTest, GeneratedMobilesAndDesignsGoThereAndBack) {
  const struct {
    const char* what;
    std::int32_t model;
    // 0 stands for the day, so the fixed date of MakeFrame names the mobile. Any other seed names
    // itself, read as unsigned: -2 is 4294967294, that is 2^32 - 2, while the property and the
    // stored DWORD keep the same 32 bits.
    std::int32_t seed;
    const char* design;
    // What the frame reports after the load and what the save writes. It differs from the stored
    // model only where the design cannot be shown, and then it is mmOndrel.
    int shownModel;
    const char* shownDesign;  // the name of the design shown; null for a model
    bool problem;
  } kCases[] = {
      {"the day's generated mobile", scene::mcGenerated, 0, "", scene::mcGenerated,
       "Generated 20270103", false},
      {"a seed's generated mobile", scene::mcGenerated, 77, "Rings", scene::mcGenerated,
       "Generated 77", false},
      {"a DWORD above 2^31", scene::mcGenerated, -2, "", scene::mcGenerated, "Generated 4294967294",
       false},
      {"a shipped design", scene::mcDesign, 0, "Harbour", scene::mcDesign, "Harbour", false},
      {"a design's name in another case", scene::mcDesign, 5, "oRCHARD", scene::mcDesign, "Orchard",
       false},
      {"a design that is gone", scene::mcDesign, 0, "Gone", models::mmOndrel, nullptr, true},
      {"no design named", scene::mcDesign, 0, "", models::mmOndrel, nullptr, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // All three values are written for each case, so nothing saved by the case before it can play
    // a part.
    Store("MobileModel", registry::EncodeInteger(c.model));
    Store("MobileSeed", registry::EncodeInteger(c.seed));
    Store("MobileDesign", registry::EncodeString(c.design));
    {
      const auto module = MakeModule();
      const auto frame = MakeFrame(*module);
      module->LoadSettings(*frame, false);
      EXPECT_EQ(frame->MobileModel(), c.shownModel);
      EXPECT_EQ(frame->MobileSeed(), c.seed);
      // The name is kept as stored even when it is not the one shown: "oRCHARD" stays so while the
      // design shown is "Orchard", and "Rings" is kept although a generated mobile is shown.
      EXPECT_EQ(frame->MobileDesign(), c.design);
      ASSERT_NE(frame->Mobile(), nullptr);
      if (c.shownDesign != nullptr) {
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(frame->ShownDesign(), nullptr);
        EXPECT_EQ(frame->ShownDesign()->name, c.shownDesign);
      } else {
        EXPECT_EQ(frame->ShownDesign(), nullptr);
      }
      EXPECT_EQ(frame->DesignProblem().empty(), !c.problem) << frame->DesignProblem();
      // The message must name the missing design. With no design named there is nothing to look
      // for, so it is enough that the message is not empty.
      if (c.problem && *c.design != '\0') {
        EXPECT_NE(frame->DesignProblem().find(c.design), std::string::npos)
            << frame->DesignProblem();
      }
      module->SaveSettings(*frame);
    }
    // After a design that is gone, the model stored is the default one, but the design's name is
    // still there unchanged. A value that is missing altogether fails these comparisons too.
    EXPECT_EQ(Stored("MobileModel"), registry::EncodeInteger(c.shownModel));
    EXPECT_EQ(Stored("MobileSeed"), registry::EncodeInteger(c.seed));
    EXPECT_EQ(Stored("MobileDesign"), registry::EncodeString(c.design));
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsPersistenceTest, AMonitorModeOtherThanTheTwoIsThePrimaryMonitor) {
  // Pairs of the stored number and the mode expected from it. Just 1 gives every monitor; numbers
  // on either side of the two, here 2 and -1, become the primary one.
  const std::pair<std::int32_t, std::int32_t> kCases[] = {
      {0, mdPrimaryMonitor}, {1, mdEveryMonitor}, {2, mdPrimaryMonitor}, {-1, mdPrimaryMonitor}};
  for (const auto& [stored, mode] : kCases) {
    SCOPED_TRACE("MonitorMode " + std::to_string(stored));
    Store("MonitorMode", registry::EncodeInteger(stored));
    const auto module = MakeModule();
    const auto frame = MakeFrame(*module);
    module->LoadSettings(*frame, false);
    EXPECT_EQ(module->MonitorMode(), mode);
  }
}

// Saving while the value named by the parameter cannot be written.
class SettingsSaveFailureTest : public SettingsPersistenceTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsSaveFailureTest, SavingStopsAtTheFirstWriteThatFails) {
  const std::string failing = GetParam();
  TStoreFailingAt store(machine.Store(), failing);
  const auto module = MakeModule(&store);
  // Nothing is loaded before the save, and then all rows are expected to be written, Language and
  // SmoothEdges among them, so the loop below can ask for a stored value in every row before the
  // failing one.
  const auto frame = MakeFrame(*module);
  try {
    module->SaveSettings(*frame);
    // Reached only if the save did not throw, which would mean that the failed write was lost.
    ADD_FAILURE() << "the save went through";
  } catch (const registry::ERegistryError& e) {
    EXPECT_EQ(e.Report(), "ERegistryError : Unable to open key \"" + kUserKeyName +
                              "\" for write (No space left on device)");
  }
  bool before = true;
  for (const TSettingRow& row : SettingsTable()) {
    // Turns false at the failing row itself and stays false after it. For "WindPause" the rows up
    // to WindDuration must be stored, and WindPause and everything after it must not; for
    // "Language", the first row, nothing may be stored.
    before = before && row.name != failing;
    const std::optional<TRegistryValue> stored = Stored(row.name);
    ASSERT_EQ(stored.has_value(), before) << row.name;
    if (stored) {
      // What was written before the failure stays and is complete; the save does not take it back.
      EXPECT_EQ(*stored, Encoded(GetSetting(row, *module, *frame))) << row.name;
    }
  }
}

// The first row, the last one and two in between. The setting's name becomes the end of the test's
// name, where GoogleTest wants letters and digits only and no repeats.
INSTANTIATE_TEST_SUITE_P(Values, SettingsSaveFailureTest,
                         ::testing::Values("Language", "MobileModel", "WindPause", "SkyBox"),
                         [](const auto& aInfo) { return std::string(aInfo.param); });

TEST_F(SettingsPersistenceTest, ScreenModeOperationsFollowActScreenMode) {
  const auto module = MakeModule();
  ASSERT_EQ(module->ScreenModesNames(),
            (std::vector<std::string>{"< Original >", "800x600", "1280x1024", "1024x768"}));
  const struct {
    // An index into the names above, where 0 is "< Original >", so the real modes start at 1. The
    // value -1 also means the original mode, but it is no index: switching works with it, while
    // asking for a size throws. 4 is one past the last name.
    int index;
    std::optional<std::pair<int, int>> size;  // nothing: the index error
    std::optional<std::pair<int, int>> switchedTo;
  } kCases[] = {
      {-1, std::nullopt, std::pair(1024, 768)},  // the original mode
      {0, std::pair(1024, 768), std::pair(1024, 768)},
      {1, std::pair(800, 600), std::pair(800, 600)},
      {2, std::pair(1280, 1024), std::pair(1280, 1024)},
      {4, std::nullopt, std::nullopt},  // Count
      {-2, std::nullopt, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("ActScreenMode " + std::to_string(c.index));
    // An index out of range is accepted here and fails only when it is used, by the calls below.
    module->SetActScreenMode(c.index);
    // Drops the switches of the cases before, so that the count below is that of this case alone.
    display.changes.clear();
    if (c.switchedTo) {
      module->SwitchScreenMode();
      ASSERT_EQ(display.changes.size(), 1u);
      // The mode's sizes are unsigned, and the cast keeps the comparison between like types.
      EXPECT_EQ(display.changes[0].PelsWidth, static_cast<std::uint32_t>(c.switchedTo->first));
      EXPECT_EQ(display.changes[0].PelsHeight, static_cast<std::uint32_t>(c.switchedTo->second));
    } else {
      EXPECT_THROW(module->SwitchScreenMode(), std::out_of_range);
      // The index has to be checked before the display is changed, as an error after the change
      // would leave the display in another mode.
      EXPECT_TRUE(display.changes.empty()) << "the display is not touched";
    }
    if (c.size) {
      EXPECT_EQ(module->ScreenWidth(), c.size->first);
      EXPECT_EQ(module->ScreenHeight(), c.size->second);
    } else {
      EXPECT_THROW(module->ScreenWidth(), std::out_of_range);
      EXPECT_THROW(module->ScreenHeight(), std::out_of_range);
    }
  }
}

}  // namespace
}  // namespace qm::data
