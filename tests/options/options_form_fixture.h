#pragma once

// The options window on a real data module, real scene frame and the system's settings store,
// as the program opens it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "data/setting_binding.h"
#include "options/options_form.h"
#include "registry/registry_value.h"
#include "settings/settings_store.h"
#include "support/recorded_display_settings.h"
#include "support/test_machine_settings.h"
#include "support/test_paths.h"

namespace qm::options::fixtures {

using platform::TRegistryStore;
using qm::testing::MakeMode;
using settings::TSettingValue;

constexpr auto kUser = platform::TRegistryRoot::rkCurrentUser;

struct TThreeModesDisplay : qm::testing::TRecordedDisplaySettings {
  TThreeModesDisplay() {
    modes = {MakeMode(800, 600), MakeMode(1280, 1024), MakeMode(1024, 768)};
    // Copied once the list is filled: 1024 by 768 is current, and the modes are deliberately not
    // in order of size.
    current = modes[2];
  }
};

class OptionsFormTest : public ::testing::Test {
 protected:
  OptionsFormTest() {
    // Both paths are in place before a test can make a module, which MakeModule expects to start
    // without a problem.
    machine.SetString("DataPath", qm::testing::ContentDir());
    machine.SetString("ODEPath", qm::testing::OdeFolder());
  }

  void Store(const std::string& aName, const TSettingValue& aValue) {
    machine.Store().CreateKey(kUser, settings::kSettingsKey);
    platform::TRegistryValue encoded;
    switch (settings::KindOf(aValue)) {
      case settings::TSettingKind::skString:
        encoded = registry::EncodeString(std::get<std::string>(aValue));
        break;
      case settings::TSettingKind::skInteger:
        encoded = registry::EncodeInteger(std::get<std::int32_t>(aValue));
        break;
      case settings::TSettingKind::skBoolean:
        encoded = registry::EncodeBoolean(std::get<bool>(aValue));
        break;
      case settings::TSettingKind::skSingle:
        encoded = registry::EncodeSingle(std::get<float>(aValue));
        break;
    }
    ASSERT_TRUE(machine.Store().SetValue(kUser, settings::kSettingsKey, aName, encoded));
  }

  // What a fresh data module reads back of a stored setting.
  TSettingValue Stored(const std::string& aName) {
    auto module = MakeModule();
    scene::TfraMobile frame(nullptr, *module);
    module->LoadSettings(frame, false);
    return data::GetSetting(*settings::FindSetting(aName), *module, frame);
  }

  std::unique_ptr<data::TdatMobile> MakeModule() {
    data::TdatMobileEnvironment environment;
    environment.registry = store != nullptr ? store : &machine.Store();
    environment.display = &display;
    environment.physicsLibraryFileName = qm::testing::OdeFileName();
    environment.machineSettingsPlace = machine.Place();
    environment.showError = [this](const Exception& e) { errors.push_back(e.Report()); };
    environment.userDesignsDir = userDesignsDir;
    auto module = std::make_unique<data::TdatMobile>(environment);
    EXPECT_EQ(module->StartupProblem(), "");
    return module;
  }

  // The window as the program makes it: constructed, then its creation handler.
  TfrmOptions& Open() {
    // Replacing the module frees the previous one, so a window that is already open has to go
    // through CloseAndFree first.
    datMobile = MakeModule();
    form = std::make_unique<TfrmOptions>(nullptr, *datMobile);
    form->AfterConstruction();
    return *form;
  }

  // Needs an open window. The form refers to the module, so it is freed before it.
  void CloseAndFree() {
    form->Close();
    form->BeforeDestruction();
    form.reset();
    datMobile.reset();
  }

  qm::testing::TTestMachineSettings machine;
  // The store the window's data module uses, when not the machine's own.
  platform::TRegistryStore* store = nullptr;
  // The user's designs folder of the window's data module, with its trailing delimiter; none
  // when empty.
  std::string userDesignsDir;
  TThreeModesDisplay display;
  std::vector<std::string> errors;
  std::unique_ptr<data::TdatMobile> datMobile;
  std::unique_ptr<TfrmOptions> form;
};

}  // namespace qm::options::fixtures
