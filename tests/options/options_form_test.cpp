// The options window's logic on a real data module, real scene frame and the system's
// settings store: what creation shows of the stored settings, what each control does to the
// preview, and what closing stores.

#include "options/options_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "designs/design_generator.h"
#include "designs/design_reader.h"
#include "designs/design_writer.h"
#include "options/options_form_fixture.h"
#include "platform/file_system.h"
#include "registry/registry_value.h"
#include "settings/settings_store.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "ui/access_key.h"

namespace qm::options {
namespace {

using fixtures::kUser;
using fixtures::OptionsFormTest;
using TRegistryStore = platform::TRegistryStore;

// One row per slider: where the form keeps it, what its range, step, decimals, default and English
// caption should be, and which preview property it drives. Three tests walk the same table, so a
// changed range or caption is corrected in one row.
struct TSliderCase {
  // A pointer to a member rather than to a slider, so a row belongs to no window: each test opens
  // its own form and reaches the slider with f.*c.slider.
  TfraSliderWithLabel* TfrmOptions::*slider;
  float min, max, interval;
  int decimals;
  // The floats are compared with EXPECT_EQ, exactly and without tolerance, so a row has to hold
  // the same float literal as the slider gets, such as 0.7f.
  float defaultValue;
  const char* english;
  // Reads the value back from the preview, not from the slider, which is how the tests tell that a
  // slider's change reached the scene.
  std::function<float(const scene::TfraMobile&)> property;
};

// The table is built at the first call and shared by the tests after it. That works because its
// rows hold only constants, member pointers and lambdas without captures, nothing that ends with a
// window.
const std::vector<TSliderCase>& SliderCases() {
  static const std::vector<TSliderCase> cases = {
      {&TfrmOptions::fraViewDistance, 0.1f, 4, 0.1f, 1, 0.7f, "Distance [m]",
       [](const scene::TfraMobile& f) { return f.ViewDistance(); }},
      {&TfrmOptions::fraViewFocalLength, 18, 100, 1, 1, 33, "Focal length [mm]",
       [](const scene::TfraMobile& f) { return f.ViewFocalLength(); }},
      {&TfrmOptions::fraViewHeight, 0, 3, 0.1f, 1, 1.6f, "Eye level [m]",
       [](const scene::TfraMobile& f) { return f.ViewHeight(); }},
      {&TfrmOptions::fraViewPosAngle, 0, 359, 5, 0, 0, "Angle [degree]",
       [](const scene::TfraMobile& f) { return f.ViewPosAngle(); }},
      {&TfrmOptions::fraViewRotation, -2, 2, 0.05f, 2, 0.1f, "Speed of Rotation",
       [](const scene::TfraMobile& f) { return f.ViewRotation(); }},
      {&TfrmOptions::fraLightPosAngle, 0, 359, 5, 0, 0, "Angle [degree]",
       [](const scene::TfraMobile& f) { return f.LightPosAngle(); }},
      {&TfrmOptions::fraLightHeight, 0, 3, 0.1f, 1, 1.6f, "Height [m]",
       [](const scene::TfraMobile& f) { return f.LightHeight(); }},
      {&TfrmOptions::fraLightIntensity, 0, 100, 10, 0, 100, "Intensity [%]",
       [](const scene::TfraMobile& f) { return f.LightIntensity(); }},
      {&TfrmOptions::fraWindStrength, 0.1f, 10, 0.1f, 1, 0.5f, "Force",
       [](const scene::TfraMobile& f) { return f.WindStrength(); }},
      {&TfrmOptions::fraWindDuration, 0, 10, 0.5f, 1, 5, "Duration [s]",
       [](const scene::TfraMobile& f) { return f.WindDuration(); }},
      {&TfrmOptions::fraWindPause, 0, 60, 1, 0, 15, "Calm [s]",
       [](const scene::TfraMobile& f) { return f.WindPause(); }},
      {&TfrmOptions::fraWindHomogeneity, 0, 100, 0.5f, 1, 85, "Whirlwind [%]",
       [](const scene::TfraMobile& f) { return f.WindHomogeneity(); }},
  };
  return cases;
}

std::vector<std::string> ItemsOf(ui::TComboBox& aList) {
  return aList.Items().Vector();
}

// Everything is stored before Open, since the window takes its settings as it is made. The slider
// values differ from the table's defaults (2.5 against 0.7, 50 against 33, 30 against 15), so a
// setting that was not loaded would show.
TEST_F(OptionsFormTest, CreationShowsTheStoredSettings) {
  Store("Language", std::string("English"));
  Store("MobileModel", std::int32_t{1});
  Store("ActScreenMode", std::int32_t{2});
  Store("DoModeChange", false);
  Store("MonitorMode", std::int32_t{1});
  Store("HasShadows", false);
  Store("SmoothEdges", false);
  Store("ViewDistance", 2.5f);
  Store("ViewFocalLength", 50.0f);
  Store("WindPause", 30.0f);
  Store("EnvironmentStyle", std::int32_t{2});
  Store("SkyBox", std::string("Dusk"));
  TfrmOptions& f = Open();

  EXPECT_EQ(f.Caption(), "Quillmar Mobile Screensaver - Options");
  std::vector<std::string> tabs;
  for (int i = 0; i < f.pgOptions->PageCount(); ++i) {
    // The captions carry an & before their access key, so the marks are stripped to compare the
    // plain words.
    tabs.push_back(ui::StripAccessKeys(f.pgOptions->Pages(i)->Caption()));
  }
  EXPECT_EQ(tabs, (std::vector<std::string>{"Camera", "Light", "Wind", "Effects", "Background",
                                            "Screen"}));
  // The French name is split into two literals because a hex escape takes every hex digit that
  // follows: unsplit, the "a" of "ais" would become part of \xA7.
  EXPECT_EQ(ItemsOf(*f.cboLanguage), (std::vector<std::string>{"Dansk", "Deutsch", "English",
                                                               "Fran\xC3\xA7"
                                                               "ais",
                                                               "Italiano"}));
  EXPECT_EQ(f.cboLanguage->ItemIndex(), 2);
  // The models, the generated mobile and the shipped designs.
  EXPECT_EQ(ItemsOf(*f.cboMobile),
            (std::vector<std::string>{"Calvane", "Pellar", "Stellor", "Ondrel", "Generated",
                                      "Harbour", "Orchard", "Rings"}));
  // The first four entries stand in the order of the model numbers, so the stored 1 is both the
  // list's index and mmPellar. Another order of the list would break that.
  EXPECT_EQ(f.cboMobile->ItemIndex(), 1);
  EXPECT_EQ(f.fraMobile->MobileModel(), models::mmPellar);
  EXPECT_EQ(ItemsOf(*f.cboScreenMode), datMobile->ScreenModesNames());
  EXPECT_EQ(f.cboScreenMode->ItemIndex(), 2);
  // The box says the opposite of the setting: it reads "only change size, not the mode", so a
  // stored DoModeChange of false ticks it.
  EXPECT_TRUE(f.chkDoModeChange->Checked());
  EXPECT_TRUE(f.optEveryMonitor->Checked());
  EXPECT_FALSE(f.optPrimaryMonitor->Checked());
  EXPECT_TRUE(f.chkLensflare->Checked());
  EXPECT_TRUE(f.chkBlinding->Checked());
  EXPECT_FALSE(f.chkShadow->Checked());
  EXPECT_FALSE(f.fraMobile->HasShadows());
  EXPECT_FALSE(f.chkSmoothEdges->Checked());
  EXPECT_FALSE(f.fraMobile->SmoothEdges());
  EXPECT_EQ(ItemsOf(*f.cboSkyboxes), datMobile->SkyBoxes());
  EXPECT_EQ(f.cboSkyboxes->Text(), "Dusk");
  EXPECT_EQ(ItemsOf(*f.cboBgImages), datMobile->BgImages());
  // The stored EnvironmentStyle 2 is the skybox; 1 is the background picture, as the test of
  // missing catalogue entries stores it.
  EXPECT_TRUE(f.optSkybox->Checked());
  EXPECT_FALSE(f.optMonochrome->Checked());
  EXPECT_FALSE(f.optBgImage->Checked());
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshCamera);
  EXPECT_EQ(f.pgInfos->ActivePage(), f.thsInfo);

  // Every slider: its range, step, decimals, default, caption, box, and the stored value.
  for (const TSliderCase& c : SliderCases()) {
    TfraSliderWithLabel* slider = f.*c.slider;
    ASSERT_NE(slider, nullptr);
    SCOPED_TRACE(slider->Name);
    EXPECT_EQ(slider->Min(), c.min);
    EXPECT_EQ(slider->Max(), c.max);
    EXPECT_EQ(slider->Interval(), c.interval);
    EXPECT_EQ(slider->Decimals(), c.decimals);
    EXPECT_EQ(slider->DefaultValue(), c.defaultValue);
    EXPECT_EQ(ui::StripAccessKeys(slider->Caption()), c.english);
    // Holds for the sliders with a stored value and for those without: both show what the preview
    // has after loading. The three stored values are then checked by number as well.
    EXPECT_EQ(slider->Value(), c.property(*f.fraMobile));
  }
  EXPECT_EQ(f.fraViewDistance->Value(), 2.5f);
  EXPECT_EQ(f.fraViewFocalLength->Value(), 50.0f);
  EXPECT_EQ(f.fraWindPause->Value(), 30.0f);
  EXPECT_EQ(f.fraViewDistance->Parent(), f.scrCamera);
  EXPECT_EQ(f.fraViewRotation->Parent(), f.scrCamera);
  EXPECT_EQ(f.fraLightIntensity->Parent(), f.scrLight);
  EXPECT_EQ(f.fraWindHomogeneity->Parent(), f.scrWind);
  // Stacked in the table's order.
  EXPECT_LT(f.fraViewDistance->Top(), f.fraViewFocalLength->Top());
  EXPECT_LT(f.fraViewPosAngle->Top(), f.fraViewRotation->Top());

  // The information tabs: the logo, the credits and three web addresses.
  EXPECT_GT(f.imgLogo->PictureWidth(), 0);
  EXPECT_NE(f.txtInfo->Text().find("ODE"), std::string::npos);
  EXPECT_EQ(f.lstWebLinks->Items().Count(), 3);
  // GoogleTest evaluates what is streamed into an assertion only when it fails, so front() is not
  // called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OptionsFormTest, EachControlActsOnThePreview) {
  TfrmOptions& f = Open();
  scene::TfraMobile& frame = *f.fraMobile;

  // Each effect box switches its effect both ways.
  const std::vector<std::pair<ui::TCheckBox*, bool (scene::TfraMobile::*)() const>> effects = {
      {f.chkLensflare, &scene::TfraMobile::HasLensflare},
      {f.chkBlinding, &scene::TfraMobile::IsBlindingActive},
      {f.chkShadow, &scene::TfraMobile::HasShadows},
      {f.chkSmoothEdges, &scene::TfraMobile::SmoothEdges},
  };
  for (const auto& [box, effect] : effects) {
    SCOPED_TRACE(box->Name);
    // The starting state is read from the preview rather than assumed, so the check does not
    // depend on an effect's default. Two toggles leave the effect as it was for the checks that
    // follow.
    const bool before = (frame.*effect)();
    EXPECT_EQ(box->Checked(), before);
    box->Toggle();
    EXPECT_EQ((frame.*effect)(), !before);
    box->Toggle();
    EXPECT_EQ((frame.*effect)(), before);
  }

  f.cboMobile->Choose(2);
  EXPECT_EQ(frame.MobileModel(), models::mmStellor);
  ASSERT_NE(frame.Mobile(), nullptr);

  // Each slider writes its property; the default button puts back the default.
  for (const TSliderCase& c : SliderCases()) {
    TfraSliderWithLabel* slider = f.*c.slider;
    SCOPED_TRACE(slider->Name);
    // The upper end is set first so that the default button has something to undo: the view
    // distance goes to 4 and must come back to 0.7.
    slider->SetValue(c.max);
    EXPECT_EQ(c.property(frame), c.max);
    slider->cmdDefaultClick(*slider->cmdDefault);
    EXPECT_EQ(c.property(frame), c.defaultValue);
  }
  // The same from the middle of the range: 70 lies between the focal length's 18 and 100, and the
  // button must give 33 again.
  f.fraViewFocalLength->SetValue(70);
  f.fraViewFocalLength->cmdDefaultClick(*f.fraViewFocalLength->cmdDefault);
  EXPECT_EQ(frame.ViewFocalLength(), 33.0f);

  // The background: a picture, a skybox, a colour, each checking its own radio button.
  ASSERT_GE(f.cboBgImages->Items().Count(), 2);
  f.cboBgImages->Choose(1);
  EXPECT_EQ(frame.EnvironmentStyle(), scene::esBgImage);
  // The list shows the pictures' names while the preview takes file names. The two lists of the
  // data module run in parallel, so index 1 of one must belong to index 1 of the other; the
  // skyboxes below go by their name alone.
  EXPECT_EQ(frame.BackgroundImage(), datMobile->BgImageFileNames()[1]);
  EXPECT_TRUE(f.optBgImage->Checked());
  EXPECT_FALSE(f.optSkybox->Checked());

  ASSERT_GE(f.cboSkyboxes->Items().Count(), 2);
  f.cboSkyboxes->Choose(1);
  EXPECT_EQ(frame.EnvironmentStyle(), scene::esSkyBox);
  EXPECT_EQ(frame.SkyBox(), datMobile->SkyBoxes()[1]);
  EXPECT_TRUE(f.optSkybox->Checked());
  EXPECT_FALSE(f.optBgImage->Checked());

  f.cmdBackColor->ChooseColor(0x00336699);
  EXPECT_EQ(frame.EnvironmentStyle(), scene::esMonochrome);
  EXPECT_EQ(frame.Backcolor(), 0x00336699u);
  EXPECT_TRUE(f.optMonochrome->Checked());
  EXPECT_FALSE(f.optSkybox->Checked());

  // Only the radio button is checked here, no picture is chosen again. The list still holds entry
  // 1 from before, through the skybox and the colour, and the preview must take that one up.
  f.optBgImage->SetChecked(true);
  EXPECT_EQ(frame.EnvironmentStyle(), scene::esBgImage);
  EXPECT_FALSE(f.optMonochrome->Checked());
  EXPECT_EQ(frame.BackgroundImage(), datMobile->BgImageFileNames()[1]);
}

// English is stored first so that the captions start from known texts. The two switches then
// follow each other in one open window, which shows that the second replaces the texts of the
// first and not only those of the design.
TEST_F(OptionsFormTest, ChoosingALanguageTranslatesAtOnce) {
  Store("Language", std::string("English"));
  TfrmOptions& f = Open();
  ASSERT_EQ(f.fraViewDistance->Caption(), "Dis&tance [m]");

  f.cboLanguage->Choose(f.cboLanguage->Items().IndexOf("Deutsch"));
  EXPECT_EQ(datMobile->Language(), "Deutsch");
  EXPECT_EQ(f.Caption(), "Quillmar Mobile Bildschirmschoner - Optionen");
  EXPECT_EQ(f.fraViewDistance->Caption(), "Distan&z [m]");
  EXPECT_EQ(f.fraWindPause->Caption(), "Wi&ndstille [s]");
  EXPECT_EQ(f.tshScreenMode->Caption(), "&Bildschirm");
  EXPECT_EQ(f.cmdClose->Caption(), "&Schliessen");
  EXPECT_EQ(f.lblModeChange->Caption(), "&Nur Zeichengr\xC3\xB6sse \xC3\xA4ndern, nicht Modus");

  f.cboLanguage->Choose(f.cboLanguage->Items().IndexOf("Italiano"));
  EXPECT_EQ(f.Caption(), "Quillmar Mobile Salvaschermo - Impostazioni");
  EXPECT_EQ(f.fraLightPosAngle->Caption(), "Angolo &di rotazione [grado]");

  CloseAndFree();
  // Stored builds a data module and frame of its own, so this reads what closing wrote and not
  // what the freed window had in memory. From CloseAndFree on, f refers to a window that is gone.
  EXPECT_EQ(std::get<std::string>(Stored("Language")), "Italiano");
}

// The design's texts are close to the German ones but not the same: "Mobiles" against "Mobile" in
// the title, and "Schliessen" without the & of the translation. These differences tell an
// untranslated window from a German one.
TEST_F(OptionsFormTest, ALanguageOutsideTheTableKeepsTheDesignTexts) {
  Store("Language", std::string("Klingon"));
  TfrmOptions& f = Open();
  EXPECT_EQ(f.cboLanguage->ItemIndex(), -1);
  EXPECT_EQ(f.Caption(), "Quillmar Mobiles Bildschirmschoner - Optionen");
  EXPECT_EQ(f.cmdClose->Caption(), "Schliessen");
  for (const TSliderCase& c : SliderCases()) {
    // The sliders have no caption in the design; their text comes from the translation alone, so
    // without a known language it stays empty.
    EXPECT_EQ((f.*c.slider)->Caption(), "") << (f.*c.slider)->Name;
  }
}

// The lists show no selection, yet the preview keeps the stored names as they are. The radio
// button follows the stored style, not whether the picture was found.
TEST_F(OptionsFormTest, APictureOrSkyboxOutsideTheCataloguesIsNotSelected) {
  Store("EnvironmentStyle", std::int32_t{1});
  Store("BackgroundImage", std::string("gone.jpg"));
  Store("SkyBox", std::string("Gone"));
  TfrmOptions& f = Open();
  EXPECT_EQ(f.cboBgImages->ItemIndex(), -1);
  EXPECT_EQ(f.cboSkyboxes->ItemIndex(), -1);
  EXPECT_EQ(f.fraMobile->EnvironmentStyle(), scene::esBgImage);
  EXPECT_EQ(f.fraMobile->BackgroundImage(), "gone.jpg");
  EXPECT_EQ(f.fraMobile->SkyBox(), "Gone");
  EXPECT_TRUE(f.optBgImage->Checked());
}

TEST_F(OptionsFormTest, AStoredDisplayModeBeyondTheListIsNotSelectedAndClosingStoresNone) {
  Store("ActScreenMode", std::int32_t{99});
  // The fixture's display offers three modes, so index 99 has no entry in the list.
  TfrmOptions& f = Open();
  EXPECT_EQ(f.cboScreenMode->ItemIndex(), -1);
  CloseAndFree();
  // Nothing chosen: the list's "none" is what closing stores.
  EXPECT_EQ(std::get<std::int32_t>(Stored("ActScreenMode")), -1);
}

TEST_F(OptionsFormTest, MissingOrUnreadableInformationFilesLeaveTheirPanelsEmpty) {
  struct {
    const char* name;
    // Each case damages its own copy of the content folder, so the real content stays whole for
    // the other tests.
    std::function<void(const qm::testing::TTempFolder&)> arrange;
  } const kCases[] = {
      {"no Pictures folder",
       [](const qm::testing::TTempFolder& aData) {
         std::filesystem::remove_all(aData.Path("Pictures"));
       }},
      {"a logo that is no picture, the texts gone",
       [](const qm::testing::TTempFolder& aData) {
         aData.Write("Pictures/Logo.png", "not a picture\n");
         std::filesystem::remove(aData.Path("Pictures/Credits_en.txt"));
         std::filesystem::remove(aData.Path("Pictures/WebLinks.txt"));
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    qm::testing::TTempFolder data;
    std::filesystem::copy(qm::testing::ContentDir(), data.Name(),
                          std::filesystem::copy_options::recursive);
    c.arrange(data);
    // Replaces the content folder that the fixture's constructor set. It has to come before Open,
    // because the data module is made there.
    machine.SetString("DataPath", data.Name());
    // The list belongs to the fixture and would otherwise carry one case's errors into the next.
    errors.clear();
    TfrmOptions& f = Open();
    EXPECT_EQ(f.imgLogo->Picture(), nullptr) << "the white panel";
    EXPECT_EQ(f.txtInfo->Text(), "");
    EXPECT_EQ(f.lstWebLinks->Items().Count(), 0);
    f.imgLogoClick(*f.imgLogo);  // no first link to open: nothing happens
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The rest of the window is there.
    EXPECT_EQ(f.cboMobile->Items().Count(), 8);
    EXPECT_EQ(f.cboMobile->ItemIndex(), models::mmOndrel);
    EXPECT_FALSE(f.cboSkyboxes->Items().Vector().empty());
    // The window is closed inside the loop because the temporary content folder ends with each
    // pass, and the next Open would otherwise replace a window that was not closed.
    CloseAndFree();
  }
}

TEST_F(OptionsFormTest, ClosingStoresEverySettingWithTheSlidersViewAngle) {
  TfrmOptions& f = Open();
  // The slider says 45 while the preview is moved on to 123.5; closing must store the angle the
  // user set, not the one the preview had reached.
  f.fraViewPosAngle->SetValue(45);
  // The preview turns the view as it runs.
  f.fraMobile->SetViewPosAngle(123.5f);
  f.chkDoModeChange->SetChecked(true);
  f.cboScreenMode->SetItemIndex(1);
  f.fraWindStrength->SetValue(7.5f);
  f.cboMobile->Choose(0);
  // Toggle turns over whatever is there, so the stored false expected below holds only if the box
  // was ticked before.
  ASSERT_TRUE(f.chkSmoothEdges->Checked());
  f.chkSmoothEdges->Toggle();
  ASSERT_TRUE(f.optPrimaryMonitor->Checked());
  f.optEveryMonitor->SetChecked(true);
  EXPECT_FALSE(f.optPrimaryMonitor->Checked());
  CloseAndFree();

  EXPECT_EQ(std::get<float>(Stored("ViewPosAngle")), 45.0f);
  EXPECT_EQ(std::get<bool>(Stored("SmoothEdges")), false);
  EXPECT_EQ(std::get<std::int32_t>(Stored("MonitorMode")), 1);
  EXPECT_EQ(std::get<bool>(Stored("DoModeChange")), false);
  EXPECT_EQ(std::get<std::int32_t>(Stored("ActScreenMode")), 1);
  EXPECT_EQ(std::get<float>(Stored("WindStrength")), 7.5f);
  EXPECT_EQ(std::get<std::int32_t>(Stored("MobileModel")), 0);
  // Every value is written but the language, which the user did not choose here: it stays the
  // machine-wide one or Windows', and is not pinned as the user's.
  int stored = 0;
  for (const settings::TSettingRow& row : settings::SettingsTable()) {
    platform::TRegistryValue value;
    // The store is asked directly. Stored would return a value for a row that was not written too,
    // and so could not tell a missing setting.
    if (machine.Store().QueryValue(kUser, settings::kSettingsKey, row.name, value) ==
        TRegistryStore::TQuery::qFound) {
      ++stored;
    } else {
      EXPECT_STREQ(row.name, "Language");
    }
  }
  // One less than the table has rows, for the language. A setting added to the table later is
  // counted on its own and fails here if closing does not store it.
  EXPECT_EQ(stored, static_cast<int>(settings::SettingsTable().size()) - 1);
}

// With "Generated" chosen the seed's row shows: "today's" for seed 0, "Another" a new seed in
// the preview at once, "Keep" a design file of the user's that reads back as the shown design
// and is then chosen; a second Keep takes a name of its own, and a folder that cannot be
// written is told.
TEST_F(OptionsFormTest, TheGeneratedMobileShowsItsSeedAnotherAndKeep) {
  qm::testing::TTempFolder user;
  // The delimiter at the end is needed: file names are simply appended to this folder, as for the
  // kept design below. It must be set before Open, which hands it to the data module.
  userDesignsDir = user.Path("designs") + platform::PathDelimiter();
  Store("MobileModel", std::int32_t{scene::mcGenerated});
  TfrmOptions& f = Open();
  EXPECT_EQ(f.cboMobile->ItemIndex(), scene::mcGenerated);
  for (const ui::TWinControl* control :
       {static_cast<ui::TWinControl*>(f.lblSeed), static_cast<ui::TWinControl*>(f.cmdAnother),
        static_cast<ui::TWinControl*>(f.cmdKeep), static_cast<ui::TWinControl*>(f.cmdDaily)}) {
    EXPECT_TRUE(control->Visible()) << control->Name;
  }
  EXPECT_EQ(f.lblSeed->Caption(), "Seed: today's");
  EXPECT_FALSE(f.cmdDaily->Enabled()) << "the day's mobile is shown already";
  ASSERT_NE(f.fraMobile->ShownDesign(), nullptr);
  // MobileSeed is the setting, where 0 means the day's mobile; GeneratedSeed is the seed the shown
  // design was made from. With no seed stored only the second can give the name.
  EXPECT_EQ(f.fraMobile->ShownDesign()->name,
            "Generated " + std::to_string(f.fraMobile->GeneratedSeed()));

  f.cmdAnotherClick(*f.cmdAnother);
  const std::int32_t seed = f.fraMobile->MobileSeed();
  EXPECT_GT(seed, 0);
  EXPECT_EQ(f.lblSeed->Caption(), "Seed: " + std::to_string(seed));
  ASSERT_NE(f.fraMobile->ShownDesign(), nullptr);
  EXPECT_EQ(f.fraMobile->ShownDesign()->name, "Generated " + std::to_string(seed));
  EXPECT_TRUE(f.cmdDaily->Enabled());

  f.cmdKeepClick(*f.cmdKeep);
  const std::string name = "Generated " + std::to_string(seed);
  const std::string file = userDesignsDir + name + ".mobile";
  ASSERT_TRUE(platform::FileExists(file));
  // The same seed gives the same design, so the test can make the expected one itself, without
  // taking it from the window.
  const designs::TMobileDesign expected = designs::GenerateDesign(static_cast<std::uint32_t>(seed));
  std::string error;
  // The read is limited to 1 << 20, that is 1048576 bytes. The comparison is byte for byte, so the
  // file must hold just what the writer makes of the design.
  EXPECT_EQ(platform::ReadFileBytes(file, 1 << 20, error), designs::WriteMobileDesign(expected))
      << "the file is the shown design";
  // Designs are compared by their written text. Both sides have been written and read once, so
  // whatever the text form does to a number happens to both alike.
  EXPECT_EQ(designs::WriteMobileDesign(designs::LoadMobileDesign(file)),
            designs::WriteMobileDesign(
                designs::ReadMobileDesign(designs::WriteMobileDesign(expected), "shown")))
      << "the kept file reads back as the shown design";
  EXPECT_EQ(f.fraMobile->MobileModel(), scene::mcDesign);
  EXPECT_EQ(f.fraMobile->MobileDesign(), name);
  EXPECT_EQ(f.cboMobile->Text(), name);
  EXPECT_FALSE(f.cmdKeep->Visible()) << "a design has no seed";

  // Generated again, kept again: a name that no design has.
  f.cboMobile->SetItemIndex(scene::mcGenerated);
  f.cboMobileChange(*f.cboMobile);
  f.cmdKeepClick(*f.cmdKeep);
  // The same base name shows that the seed outlived the visit to the kept design: choosing
  // "Generated" again brought back the same mobile, and the first file was not overwritten.
  EXPECT_EQ(f.fraMobile->MobileDesign(), name + " (2)");
  EXPECT_TRUE(platform::FileExists(userDesignsDir + name + " (2).mobile"));
  CloseAndFree();
  // Two setting values are equal only if they hold the same type as well as the same number, hence
  // the explicit std::int32_t.
  EXPECT_EQ(Stored("MobileModel"), settings::TSettingValue(std::int32_t{scene::mcDesign}));
  // The seed is stored although a design is chosen, so "Generated" can return to it another time.
  EXPECT_EQ(Stored("MobileSeed"), settings::TSettingValue(seed));

  // A designs folder that cannot be made: the window says so and shows what it showed.
  userDesignsDir = user.Write("not-a-folder", "x") + platform::PathDelimiter();
  Store("MobileModel", std::int32_t{scene::mcGenerated});
  TfrmOptions& g = Open();
  std::string told;
  g.OnShowMessage = [&told](const std::string& aText) { told += aText; };
  g.cmdKeepClick(*g.cmdKeep);
  EXPECT_NE(told.find("The mobile could not be kept."), std::string::npos) << told;
  EXPECT_NE(told.find("not-a-folder"), std::string::npos) << told;
  EXPECT_EQ(g.fraMobile->MobileModel(), scene::mcGenerated);
  // The failure is told through OnShowMessage alone; the data module's own error callback hears
  // nothing of it.
  EXPECT_TRUE(errors.empty()) << errors.front();
  CloseAndFree();
}

// A seed of its own goes back to a new mobile each day with Daily: the day's mobile shows at
// once, the seed reads "today's" again and 0 is stored.
TEST_F(OptionsFormTest, DailyGoesBackFromASeedToTheDaysMobile) {
  Store("MobileModel", std::int32_t{scene::mcGenerated});
  Store("MobileSeed", std::int32_t{4711});
  TfrmOptions& f = Open();
  EXPECT_EQ(f.lblSeed->Caption(), "Seed: 4711");
  ASSERT_TRUE(f.cmdDaily->Visible());
  ASSERT_TRUE(f.cmdDaily->Enabled());
  ASSERT_EQ(f.fraMobile->ShownDesign()->name, "Generated 4711");

  f.cmdDailyClick(*f.cmdDaily);
  EXPECT_EQ(f.fraMobile->MobileSeed(), 0);
  EXPECT_EQ(f.lblSeed->Caption(), "Seed: today's");
  EXPECT_FALSE(f.cmdDaily->Enabled());
  ASSERT_NE(f.fraMobile->ShownDesign(), nullptr);
  // The day's seed changes with the day, so the test can only say that it is no longer 4711 and
  // that the design's name agrees with it.
  EXPECT_NE(f.fraMobile->GeneratedSeed(), 4711u);
  EXPECT_EQ(f.fraMobile->ShownDesign()->name,
            "Generated " + std::to_string(f.fraMobile->GeneratedSeed()));
  CloseAndFree();
  EXPECT_EQ(Stored("MobileSeed"), settings::TSettingValue(std::int32_t{0}));
  EXPECT_EQ(Stored("MobileModel"), settings::TSettingValue(std::int32_t{scene::mcGenerated}));
}

// A stored design that cannot be read: the window shows the default model and tells why once,
// as it shows; closing keeps the stored choice unless the user chose another mobile, and a
// second try of the broken design from the list is no choice of another.
TEST_F(OptionsFormTest, AStoredBadDesignIsToldOnceAndKeptUnlessAnotherIsChosen) {
  qm::testing::TTempFolder user;
  user.Write("designs/Broken.mobile", "[arm.a]\nleft = 1\n");
  userDesignsDir = user.Path("designs") + platform::PathDelimiter();
  struct TCase {
    const char* what;
    // The entry of the list the user chooses, or none.
    const char* chosen;
    // What the store must hold after closing. The design's name stays "Broken" in all the cases:
    // choosing a model or the generated mobile changes MobileModel only.
    std::int32_t storedModel;
    std::string storedDesign;
  };
  const std::vector<TCase> cases{
      {"nothing chosen", nullptr, scene::mcDesign, "Broken"},
      {"the broken design again", "Broken", scene::mcDesign, "Broken"},
      {"Calvane chosen", "Calvane", 0, "Broken"},
      {"Generated chosen", "Generated", scene::mcGenerated, "Broken"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored anew in each pass, since closing may have written another choice: after "Calvane
    // chosen" the model is 0, and the next case would not start from the broken design.
    Store("MobileModel", std::int32_t{scene::mcDesign});
    Store("MobileDesign", std::string("Broken"));
    TfrmOptions& f = Open();
    std::vector<std::string> told;
    f.OnShowMessage = [&told](const std::string& aText) { told.push_back(aText); };
    EXPECT_EQ(f.fraMobile->MobileModel(), scene::kDefaultMobileModel);
    EXPECT_TRUE(told.empty()) << "told before the window shows";
    // The message comes with the first showing. Hiding and showing again must not repeat it, so
    // exactly one is expected after both.
    f.Show();
    f.Hide();
    f.Show();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Broken.mobile:"), std::string::npos) << told[0];
    if (c.chosen != nullptr) {
      f.cboMobile->SetItemIndex(f.cboMobile->Items().IndexOf(c.chosen));
      f.cboMobileChange(*f.cboMobile);
    }
    CloseAndFree();
    // As stored, not as a window reads it back (which again shows the default model).
    const registry::TRegistry stored(machine.Store());
    for (const auto& [name, value] :
         {std::pair{"MobileModel", settings::TSettingValue(c.storedModel)},
          std::pair{"MobileDesign", settings::TSettingValue(c.storedDesign)}}) {
      // The row's default is handed in as the value to fall back on; the broken design's name and
      // mcDesign are read here without loading the design.
      const settings::TSettingRow& row = *settings::FindSetting(name);
      EXPECT_EQ(settings::ReadStoredSetting(stored, row, row.defaultValue), value) << name;
    }
  }
}

// A design of the user's that cannot be read is listed; choosing it shows the default model,
// in the preview and in the list, and says which line is wrong.
TEST_F(OptionsFormTest, ABadDesignShowsTheDefaultModel) {
  qm::testing::TTempFolder user;
  user.Write("designs/Broken.mobile", "[arm.a]\nleft = 1\n");
  userDesignsDir = user.Path("designs") + platform::PathDelimiter();
  TfrmOptions& f = Open();
  const int broken = f.cboMobile->Items().IndexOf("Broken");
  // The designs follow the generated mobile in the list. The check also rules out -1, which
  // IndexOf would give for a design that was not listed.
  ASSERT_GT(broken, scene::mcGenerated);
  f.cboMobile->SetItemIndex(broken);
  std::string told;
  f.OnShowMessage = [&told](const std::string& aText) { told += aText; };
  f.cboMobileChange(*f.cboMobile);
  EXPECT_NE(told.find("Broken.mobile:"), std::string::npos) << told;
  EXPECT_EQ(f.fraMobile->MobileModel(), scene::kDefaultMobileModel);
  EXPECT_EQ(f.cboMobile->ItemIndex(), scene::kDefaultMobileModel);
  CloseAndFree();
}

// The reverse of the box that creation ticks: stored false shows as ticked, and unticking it
// stores true.
TEST_F(OptionsFormTest, TheUntickedModeChangeBoxStoresModeChanges) {
  Store("DoModeChange", false);
  TfrmOptions& f = Open();
  ASSERT_TRUE(f.chkDoModeChange->Checked());
  f.chkDoModeChange->SetChecked(false);
  CloseAndFree();
  EXPECT_EQ(std::get<bool>(Stored("DoModeChange")), true);
}

TEST_F(OptionsFormTest, TheWebListSelectsTheEntryUnderThePointer) {
  TfrmOptions& f = Open();
  ui::TListBox& list = *f.lstWebLinks;
  // Fixed bounds make the pointer positions independent of the window's layout. Heights 20, 2 and
  // 80 give the second entry, the first and none: with three rows from the top, that fits a row
  // height above 10 and up to 20, and 80 lies below the last.
  list.SetBounds(0, 0, 200, 100);
  list.MouseMove(0, 10, 20);
  EXPECT_EQ(list.ItemIndex(), 1);
  list.MouseMove(0, 10, 2);
  EXPECT_EQ(list.ItemIndex(), 0);
  list.MouseMove(0, 10, 80);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(OptionsFormTest, TheFooterKeepsItsButtonsAtTheEdgesAndTheLayoutScales) {
  TfrmOptions& f = Open();
  EXPECT_EQ(f.Width(), 611);
  EXPECT_EQ(f.Height(), 419);
  EXPECT_EQ(f.Panel2->Width(), 230);
  // The settings' panel keeps 230 and the preview gets the rest: 611 - 230 = 381. The loop below
  // checks the same sum at other widths.
  EXPECT_EQ(f.pnlPreview->Width(), 381);
  EXPECT_EQ(f.pnlFooter->Height(), 36);
  EXPECT_EQ(f.pgInfos->Height(), 141);
  EXPECT_EQ(f.Panel4->Height(), 89);
  EXPECT_EQ(f.fraMobile->Width(), f.pnlPreview->Width());
  EXPECT_EQ(f.fraMobile->Height(), f.pnlPreview->Height());

  // The generated mobile's buttons lie in the footer, between Close and Help at every width,
  // and the selectors keep their height: the pages keep their room.
  f.cboMobile->SetItemIndex(scene::mcGenerated);
  f.cboMobileChange(*f.cboMobile);
  EXPECT_EQ(f.Panel4->Height(), 89);
  // The designed width, a wider one and a narrow one. 513 is the narrowest width scaled back: half
  // as much again is 769.5, the 770 expected of MinClientWidth below.
  for (const int width : {611, 900, 513}) {
    f.SetClientSize(width, 500);
    SCOPED_TRACE(width);
    EXPECT_EQ(f.pnlFooter->Width(), width);
    EXPECT_EQ(f.cmdClose->Left(), 8);
    EXPECT_EQ(f.cmdHelp->Left() + f.cmdHelp->Width(), width - 8);
    EXPECT_EQ(f.pnlPreview->Width(), width - 230);
    // The least position the next button may have: the end of the one before plus a gap of 6. It
    // moves on with each button, so the order from left to right is checked along with the gaps.
    int left = f.cmdClose->Left() + f.cmdClose->Width() + 6;
    for (const ui::TButton* button : {f.cmdAnother, f.cmdKeep, f.cmdDaily, f.cmdHelp}) {
      EXPECT_EQ(button->Parent(), f.pnlFooter) << button->Name;
      EXPECT_EQ(button->Top(), f.cmdClose->Top()) << button->Name;
      EXPECT_GE(button->Left(), left) << button->Name << " overlaps the button before it";
      left = button->Left() + button->Width() + 6;
    }
  }

  // At 144 pixels per inch everything is half as large again.
  f.SetClientSize(611, 419);
  const int sliderHeight = f.fraViewDistance->Height();
  f.ScaleToPixelsPerInch(144);
  // Halves round up: 611 * 1.5 = 916.5 gives 917, 419 * 1.5 = 628.5 gives 629, and the 141 of the
  // information pages, 211.5, gives 212.
  EXPECT_EQ(f.Width(), 917);
  EXPECT_EQ(f.Height(), 629);
  EXPECT_EQ(f.Panel2->Width(), 345);
  EXPECT_EQ(f.pnlFooter->Height(), 54);
  EXPECT_EQ(f.pgInfos->Height(), 212);
  EXPECT_EQ(f.cmdClose->Left(), 12);
  EXPECT_EQ(f.cmdHelp->Left() + f.cmdHelp->Width(), 917 - 12);
  EXPECT_EQ(f.fraViewDistance->Height(), sliderHeight * 3 / 2);
  EXPECT_EQ(f.MinClientWidth, 770);
  // Resizing after scaling must use the scaled margin: Help ends 12 from the edge, at 988, not 8
  // as before.
  f.SetClientSize(1000, 700);
  EXPECT_EQ(f.cmdHelp->Left() + f.cmdHelp->Width(), 1000 - 12);
  EXPECT_EQ(f.fraMobile->Height(), f.pnlPreview->Height());
}

}  // namespace
}  // namespace qm::options
