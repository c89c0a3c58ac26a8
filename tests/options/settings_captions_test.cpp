// The options window's texts and places that the settings table names for each setting (the
// Linux program's XScreenSaver page is labelled and grouped by them), against the real window.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/strings.h"
#include "options/options_form.h"
#include "options/options_form_fixture.h"
#include "settings/settings_table.h"
#include "ui/control.h"
#include "ui/radio_button.h"

namespace qm::options::fixtures {
namespace {

// "chkShadow" for "ROOT.chkShadow.Caption"; empty for an item of no window control.
std::string ComponentOfItem(std::string_view aItem) {
  constexpr std::string_view kRoot = "ROOT.";
  constexpr std::string_view kCaption = ".Caption";
  if (aItem.substr(0, kRoot.size()) != kRoot || aItem.size() <= kRoot.size() + kCaption.size() ||
      aItem.substr(aItem.size() - kCaption.size()) != kCaption) {
    return "";
  }
  return std::string(aItem.substr(kRoot.size(), aItem.size() - kRoot.size() - kCaption.size()));
}

// The control of that name in the window's tree of controls, however deep.
const ui::TControl* FindControl(const ui::TControl& aParent, const std::string& aName) {
  for (int i = 0; i < aParent.ControlCount(); ++i) {
    const ui::TControl* control = aParent.Controls(i);
    if (control->Name == aName) {
      return control;
    }
    if (const ui::TControl* found = FindControl(*control, aName)) {
      return found;
    }
  }
  return nullptr;
}

// The name of the tab page that holds aControl; empty beside the tabs.
std::string TabOf(const ui::TControl& aControl) {
  for (const ui::TControl* c = &aControl; c != nullptr; c = c->Parent()) {
    if (c->Name.rfind("tsh", 0) == 0) {
      return c->Name;
    }
  }
  return "";
}

TEST_F(OptionsFormTest, EverySettingNamesTheEnglishCaptionsAndTheTabOfItsControl) {
  TfrmOptions& window = Open();
  const translation::TTranslations& texts = window.guiTranslator->Translations();
  auto english = [&texts](const char* aItem) { return texts.LookupTranslation("English", aItem); };
  for (const settings::TSettingRow& row : settings::SettingsTable()) {
    SCOPED_TRACE(row.name);
    // The control: a slider frame is named after its setting, the others after their caption.
    const char* captionItem = row.ControlCaptionItem();
    ASSERT_TRUE(captionItem != nullptr || row.tabItem != nullptr)
        << "a setting without a caption is named by its tab";
    if (captionItem != nullptr) {
      EXPECT_NE(english(captionItem), "") << captionItem;
    }
    std::string controlName = row.slider               ? std::string("fra") + row.name
                              : captionItem != nullptr ? ComponentOfItem(captionItem)
                                                       : "";
    if (row.tabItem != nullptr) {
      EXPECT_NE(english(row.tabItem), "") << row.tabItem;
    }
    const std::string tab = row.tabItem != nullptr ? ComponentOfItem(row.tabItem) : "";
    if (!controlName.empty()) {
      const ui::TControl* control = FindControl(window, controlName);
      ASSERT_NE(control, nullptr) << controlName;
      EXPECT_EQ(TabOf(*control), tab) << controlName;
    }
    // An enumeration's values named by the window: its radio button, or the group box that
    // holds the radio button "opt" + the value's name.
    ASSERT_TRUE(row.valueCaptionItems.empty() ||
                row.valueCaptionItems.size() == row.valueNames.size());
    for (size_t i = 0; i < row.valueCaptionItems.size(); ++i) {
      const char* item = row.valueCaptionItems[i];
      EXPECT_NE(english(item), "") << item;
      const ui::TControl* box = FindControl(window, ComponentOfItem(item));
      ASSERT_NE(box, nullptr) << item;
      EXPECT_EQ(TabOf(*box), tab) << item;
      const ui::TControl* option =
          dynamic_cast<const ui::TRadioButton*>(box) != nullptr ? box : nullptr;
      for (int c = 0; c < box->ControlCount() && option == nullptr; ++c) {
        if (SameText(box->Controls(c)->Name, std::string("opt") + row.valueNames[i])) {
          option = box->Controls(c);
        }
      }
      EXPECT_NE(option, nullptr) << "the radio button of " << row.valueNames[i] << " in " << item;
    }
    // The choices of a text setting are the list in the group box of its caption.
    if (row.choices == settings::TSettingChoices::scDesigns) {
      // The designs are entries of the list of mobiles, which lies beside its caption.
      const ui::TControl* list = FindControl(window, "cboMobile");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->Parent(), FindControl(window, controlName)->Parent());
    } else if (row.choices != settings::TSettingChoices::scFree) {
      const ui::TControl* list =
          FindControl(window, row.choices == settings::TSettingChoices::scBgImages ? "cboBgImages"
                                                                                   : "cboSkyboxes");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->Parent(), FindControl(window, controlName));
    }
  }
  CloseAndFree();
}

}  // namespace
}  // namespace qm::options::fixtures
