// The options window from the keyboard, against the real window without a windowing system:
// the access keys of every page in every language of its translation table, and the order in
// which Tab visits the controls.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "options/options_form.h"
#include "options/options_form_fixture.h"
#include "ui/access_key.h"
#include "ui/button.h"
#include "ui/button_control.h"
#include "ui/focus_order.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/page_control.h"

namespace qm::options::fixtures {
namespace {

// The captions the user sees together and can choose with an access key: of buttons, boxes,
// radio buttons, groups, labels that name a control, and the tabs of the page controls that
// show, by the name of their control.
std::map<std::string, std::string> ShownCaptions(const ui::TForm& aForm) {
  std::map<std::string, std::string> captions;
  ui::ForEachShowing(aForm, [&captions](ui::TControl& aControl) {
    if (auto* pages = dynamic_cast<ui::TPageControl*>(&aControl)) {
      for (int i = 0; i < pages->PageCount(); ++i) {
        captions[pages->Pages(i)->Name] = pages->Pages(i)->Caption();
      }
      return;
    }
    auto* label = dynamic_cast<ui::TLabel*>(&aControl);
    const bool chosen = dynamic_cast<ui::TButton*>(&aControl) != nullptr ||
                        dynamic_cast<ui::TButtonControl*>(&aControl) != nullptr ||
                        dynamic_cast<ui::TGroupBox*>(&aControl) != nullptr ||
                        (label != nullptr && label->FocusControl() != nullptr);
    auto* windowed = dynamic_cast<ui::TWinControl*>(&aControl);
    if (chosen && !windowed->Caption().empty()) {
      // A slider's caption is its label's; the slider's name tells which.
      const std::string name = label != nullptr && aControl.Name == "lblCaption"
                                   ? aControl.Parent()->Parent()->Name
                                   : aControl.Name;
      captions[name] = windowed->Caption();
    }
  });
  return captions;
}

// Every page of both page controls in turn, in every language of the table: each caption the
// user sees marks an access key, and no two of them the same one. A caption added to the
// window later is checked as soon as it is on a page.
void ExpectAnAccessKeyOfItsOwnForEveryCaption(TfrmOptions& f) {
  const std::vector<std::string> languages = f.guiTranslator->Languages().Vector();
  ASSERT_EQ(languages.size(), 5u);
  for (const std::string& language : languages) {
    f.guiTranslator->SetActiveLanguage(language);
    for (int page = 0; page < f.pgOptions->PageCount(); ++page) {
      f.pgOptions->SetActivePageIndex(page);
      for (int info = 0; info < f.pgInfos->PageCount(); ++info) {
        f.pgInfos->SetActivePageIndex(info);
        SCOPED_TRACE(language + ", " + f.pgOptions->ActivePage()->Name + " and " +
                     f.pgInfos->ActivePage()->Name);
        const std::map<std::string, std::string> captions = ShownCaptions(f);
        // The two selectors, eight tabs, the footer's buttons and what the page holds.
        EXPECT_GT(captions.size(), 13u);
        std::map<char32_t, std::string> owners;
        for (const auto& [name, caption] : captions) {
          const char32_t key = ui::AccessKeyOf(caption);
          EXPECT_NE(key, 0u) << name << " \"" << caption << "\" has no access key";
          if (key == 0) {
            continue;
          }
          const auto [owner, added] = owners.emplace(key, name);
          EXPECT_TRUE(added) << name << " \"" << caption << "\" has the key of " << owner->second
                             << " \"" << captions.at(owner->second) << "\"";
        }
      }
    }
  }
}

TEST_F(OptionsFormTest, EveryCaptionOfEveryPageHasAnAccessKeyOfItsOwnInEveryLanguage) {
  ExpectAnAccessKeyOfItsOwnForEveryCaption(Open());
}

// With a generated mobile of a seed of its own, the footer's Another, Keep and Daily show
// beside every page: their keys too are their own on every page.
TEST_F(OptionsFormTest, WithAGeneratedMobileEveryCaptionHasAnAccessKeyOfItsOwnInEveryLanguage) {
  Store("MobileModel", std::int32_t{scene::mcGenerated});
  Store("MobileSeed", std::int32_t{4711});
  TfrmOptions& f = Open();
  ASSERT_TRUE(f.cmdAnother->Showing() && f.cmdKeep->Showing() && f.cmdDaily->Showing());
  ExpectAnAccessKeyOfItsOwnForEveryCaption(f);
}

std::vector<std::string> NamesOf(const std::vector<ui::TWinControl*>& aControls) {
  std::vector<std::string> names;
  for (const ui::TWinControl* control : aControls) {
    // The sliders' parts by the slider's name.
    const bool part = control->Parent() != nullptr && control->Parent()->Name == "Panel2" &&
                      control->Parent()->Parent() != nullptr &&
                      control->Parent()->Parent()->Name.rfind("fra", 0) == 0;
    names.push_back(part ? control->Parent()->Parent()->Name + "." + control->Name : control->Name);
  }
  return names;
}

// With a generated mobile of a seed of its own the footer shows Another, Keep and Daily too.
// Daily's key is its own on every page in every language, Tab reaches the three between
// Close and Help, and Daily's key goes back to the day's mobile.
TEST_F(OptionsFormTest, DailyHasAnAccessKeyOfItsOwnAndTabReachesTheGeneratedMobilesButtons) {
  Store("MobileModel", std::int32_t{scene::mcGenerated});
  Store("MobileSeed", std::int32_t{4711});
  TfrmOptions& f = Open();
  ASSERT_TRUE(f.cmdDaily->Showing());
  for (const std::string& language : f.guiTranslator->Languages().Vector()) {
    f.guiTranslator->SetActiveLanguage(language);
    for (int page = 0; page < f.pgOptions->PageCount(); ++page) {
      f.pgOptions->SetActivePageIndex(page);
      for (int info = 0; info < f.pgInfos->PageCount(); ++info) {
        f.pgInfos->SetActivePageIndex(info);
        SCOPED_TRACE(language + ", " + f.pgOptions->ActivePage()->Name + " and " +
                     f.pgInfos->ActivePage()->Name);
        const std::map<std::string, std::string> captions = ShownCaptions(f);
        ASSERT_EQ(captions.count("cmdDaily"), 1u);
        const char32_t key = ui::AccessKeyOf(captions.at("cmdDaily"));
        EXPECT_NE(key, 0u) << "\"" << captions.at("cmdDaily") << "\" has no access key";
        for (const auto& [name, caption] : captions) {
          EXPECT_TRUE(name == "cmdDaily" || ui::AccessKeyOf(caption) != key)
              << name << " \"" << caption << "\" has the key of \"" << captions.at("cmdDaily")
              << "\"";
        }
      }
    }
  }
  f.guiTranslator->SetActiveLanguage("English");
  f.pgOptions->SetActivePage(f.tshEffects);
  f.pgInfos->SetActivePageIndex(0);
  const std::vector<std::string> order = NamesOf(ui::TabOrder(*f.pnlFooter));
  EXPECT_EQ(order,
            (std::vector<std::string>{"cmdClose", "cmdAnother", "cmdKeep", "cmdDaily", "cmdHelp"}));
  EXPECT_TRUE(f.AccessKey(U'd'));
  EXPECT_EQ(f.fraMobile->MobileSeed(), 0);
  EXPECT_EQ(f.lblSeed->Caption(), "Seed: today's");
  // Back at the day's mobile Daily has nothing to do, and Tab passes it by.
  EXPECT_EQ(NamesOf(ui::TabOrder(*f.pnlFooter)),
            (std::vector<std::string>{"cmdClose", "cmdAnother", "cmdKeep", "cmdHelp"}));
}

// Tab goes as the window reads: the selectors, the settings' tabs and then what lies on their
// page, the information tabs and their page, the footer's buttons last. Of a group of radio
// buttons only the checked one is a stop; the arrow keys move within the group.
TEST_F(OptionsFormTest, TabVisitsTheControlsInReadingOrderEachPageRightAfterItsTabs) {
  TfrmOptions& f = Open();
  f.guiTranslator->SetActiveLanguage("English");
  const std::vector<std::string> before{"cboLanguage", "cboMobile", "pgOptions"};
  const std::vector<std::string> after{"pgInfos", "cmdClose", "cmdHelp"};
  struct TPageCase {
    ui::TTabSheet* page;
    std::vector<std::string> controls;
  };
  const std::vector<TPageCase> cases{
      {f.tshCamera,
       {"fraViewDistance.cmdDefault", "fraViewDistance.slSlider", "fraViewFocalLength.cmdDefault",
        "fraViewFocalLength.slSlider", "fraViewHeight.cmdDefault", "fraViewHeight.slSlider",
        "fraViewPosAngle.cmdDefault", "fraViewPosAngle.slSlider", "fraViewRotation.cmdDefault",
        "fraViewRotation.slSlider"}},
      {f.tshEffects, {"chkLensflare", "chkBlinding", "chkShadow", "chkSmoothEdges"}},
      {f.tshBackground,
       {"optMonochrome", "cmdBackColor", "optBgImage", "cboBgImages", "optSkybox", "cboSkyboxes"}},
      {f.tshScreenMode, {"cboScreenMode", "chkDoModeChange", "optPrimaryMonitor"}},
  };
  f.optPrimaryMonitor->SetChecked(true);
  for (const TPageCase& c : cases) {
    SCOPED_TRACE(c.page->Name);
    f.pgOptions->SetActivePage(c.page);
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), c.controls.begin(), c.controls.end());
    expected.insert(expected.end(), after.begin(), after.end());
    // The first information page shows a picture, which takes no focus.
    f.pgInfos->SetActivePageIndex(0);
    EXPECT_EQ(NamesOf(ui::TabOrder(f)), expected);
  }
  // The other radio button of the group, once checked, is the group's stop.
  f.optEveryMonitor->SetChecked(true);
  const std::vector<std::string> screen = NamesOf(ui::TabOrder(*f.tshScreenMode));
  EXPECT_EQ(screen,
            (std::vector<std::string>{"cboScreenMode", "chkDoModeChange", "optEveryMonitor"}));
  const std::vector<ui::TRadioButton*> group = ui::RadioGroup(*f.optEveryMonitor);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[0], f.optPrimaryMonitor);
  EXPECT_EQ(group[1], f.optEveryMonitor);
  // The information pages' text and links come after their tabs.
  f.pgInfos->SetActivePage(f.tshInfos);
  std::vector<std::string> withText = NamesOf(ui::TabOrder(*f.Panel1));
  EXPECT_EQ(withText, (std::vector<std::string>{"pgInfos", "txtInfo"}));
  f.pgInfos->SetActivePage(f.tshWeb);
  EXPECT_EQ(NamesOf(ui::TabOrder(*f.Panel1)), (std::vector<std::string>{"pgInfos", "lstWebLinks"}));
}

// The captions that name a control without a caption of its own give it their text as its
// name, in the language shown; the sliders' default buttons are named after what they do.
TEST_F(OptionsFormTest, ControlsWithoutACaptionOfTheirOwnAreNamedByTheirLabel) {
  TfrmOptions& f = Open();
  f.guiTranslator->SetActiveLanguage("English");
  struct TNameCase {
    const ui::TWinControl* control;
    std::string name;
  };
  const std::vector<TNameCase> english{
      {f.chkDoModeChange, "Onl&y change size, not the mode"},
      {f.optMonochrome, "Monoch&rome"},
      {f.cmdBackColor, "Monoch&rome"},
      {f.optBgImage, "B&ackground image"},
      {f.optSkybox, "Sk&ybox"},
      {f.fraViewDistance->cmdDefault, "Default value: Distance [m]"},
  };
  for (const TNameCase& c : english) {
    EXPECT_EQ(c.control->AccessibleName(), c.name) << c.control->Name;
    EXPECT_EQ(c.control->WindowText(), c.name) << c.control->Name;
  }
  f.guiTranslator->SetActiveLanguage("Deutsch");
  EXPECT_EQ(f.chkDoModeChange->AccessibleName(),
            "&Nur Zeichengr\xC3\xB6sse \xC3\xA4ndern, nicht Modus");
  EXPECT_EQ(f.fraWindPause->cmdDefault->AccessibleName(), "Standardwert: Windstille [s]");
  EXPECT_EQ(f.fraWindPause->cmdDefault->Hint(), "Standardwert: Windstille [s]");
  // A control with a caption of its own keeps showing it.
  EXPECT_EQ(f.optPrimaryMonitor->WindowText(), "&dem Hauptmonitor");
}

// A click on a label or group caption chooses the control it names, as a click on the
// control's own caption would.
TEST_F(OptionsFormTest, AClickOnTheLabelChoosesTheControlItNames) {
  TfrmOptions& f = Open();
  f.pgOptions->SetActivePage(f.tshScreenMode);
  const bool checked = f.chkDoModeChange->Checked();
  f.lblModeChange->Click();
  EXPECT_EQ(f.chkDoModeChange->Checked(), !checked);
  f.lblModeChange->Click();
  EXPECT_EQ(f.chkDoModeChange->Checked(), checked);
  f.pgOptions->SetActivePage(f.tshBackground);
  f.GroupBox3->Click();
  EXPECT_TRUE(f.optMonochrome->Checked());
  EXPECT_FALSE(f.optSkybox->Checked());
  EXPECT_EQ(f.fraMobile->EnvironmentStyle(), scene::esMonochrome);
  f.GroupBox1->Click();
  EXPECT_TRUE(f.optSkybox->Checked());
  EXPECT_EQ(f.fraMobile->EnvironmentStyle(), scene::esSkyBox);
}

// An access key of the page that shows chooses its control; a key of a hidden page's control
// is not taken, a tab's key shows its page.
TEST_F(OptionsFormTest, AnAccessKeyChoosesTheControlOfTheShownPageThatItMarks) {
  TfrmOptions& f = Open();
  f.guiTranslator->SetActiveLanguage("English");
  f.pgOptions->SetActivePage(f.tshCamera);
  const bool smooth = f.chkSmoothEdges->Checked();
  const bool dazzling = f.chkBlinding->Checked();
  // "Da&zzling": on the effects page, which does not show.
  EXPECT_FALSE(f.AccessKey(U'z'));
  EXPECT_EQ(f.chkBlinding->Checked(), dazzling);
  // "&Effects" shows the page, then "Smoo&th edges" turns the box over.
  EXPECT_TRUE(f.AccessKey(U'E'));
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshEffects);
  EXPECT_TRUE(f.AccessKey(U't'));
  EXPECT_EQ(f.chkSmoothEdges->Checked(), !smooth);
  EXPECT_EQ(f.fraMobile->SmoothEdges(), !smooth);
  // On the background page "Sk&ybox" chooses the skybox.
  EXPECT_TRUE(f.AccessKey(U'b'));
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshBackground);
  f.GroupBox3->Click();
  EXPECT_TRUE(f.AccessKey(U'y'));
  EXPECT_TRUE(f.optSkybox->Checked());
}

}  // namespace
}  // namespace qm::options::fixtures
