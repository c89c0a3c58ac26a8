// The marks of access keys in captions, and the reading order the keyboard follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/access_key.h"
#include "ui/check_box.h"
#include "ui/focus_order.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/radio_button.h"

namespace qm::ui {
namespace {

TEST(AccessKeyTest, TheLetterAfterASingleAmpersandInLowerCase) {
  struct TCase {
    const char* caption;
    char32_t key;
    const char* reads;
  };
  const std::vector<TCase> cases{
      {"&Close", U'c', "Close"},
      {"Cl&ose", U'o', "Close"},
      {"Arri\xC3\xA8re-&plan", U'p', "Arri\xC3\xA8re-plan"},
      {"&\xC3\x98jenh\xC3\xB8jde [m]", U'\xF8', "\xC3\x98jenh\xC3\xB8jde [m]"},  // Ø, found as ø
      {"Mode &d'\xC3\xA9"
       "cran",
       U'd',
       "Mode d'\xC3\xA9"
       "cran"},
      {"&\xC3\x89"
       "cran",
       U'\xE9',
       "\xC3\x89"
       "cran"},  // É, found as é
      {"Salt && pepper", 0, "Salt & pepper"},
      {"Salt && &pepper", U'p', "Salt & pepper"},
      {"No key", 0, "No key"},
      {"Ends with &", 0, "Ends with "},
      {"", 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(AccessKeyOf(c.caption), c.key);
    EXPECT_EQ(StripAccessKeys(c.caption), c.reads);
  }
  EXPECT_EQ(AccessKeyFold(U'Q'), U'q');
  EXPECT_EQ(AccessKeyFold(U'\xC6'), U'\xE6');  // Æ
  EXPECT_EQ(AccessKeyFold(U'\xD7'), U'\xD7');  // ×, no letter
  EXPECT_EQ(AccessKeyFold(U'7'), U'7');
}

template <class TControlClass>
TControlClass* Put(TControl* aParent, const char* aName, int aLeft, int aTop, int aWidth,
                   int aHeight) {
  auto* control = new TControlClass(aParent);
  control->Name = aName;
  control->SetParent(aParent);
  control->SetBounds(aLeft, aTop, aWidth, aHeight);
  return control;
}

std::vector<std::string> Names(const std::vector<TWinControl*>& aControls) {
  std::vector<std::string> names;
  for (const TWinControl* control : aControls) {
    names.push_back(control->Name);
  }
  return names;
}

// Rows from the top, each from the left, whatever the order the controls came in; a control a
// little lower in the same row (a box beside a taller list) still belongs to it. Hidden,
// disabled and label controls are left out, and of a group of radio buttons only the checked
// one (or the first) is visited.
TEST(FocusOrderTest, RowsFromTheTopEachFromTheLeftWithOneStopPerRadioGroup) {
  TForm form(nullptr, "TfrmFocusTest");
  form.SetBounds(0, 0, 300, 300);
  Put<TCheckBox>(&form, "chkRight", 150, 10, 100, 17);
  Put<TCheckBox>(&form, "chkLeft", 10, 12, 100, 17);
  Put<TLabel>(&form, "lblBelow", 10, 40, 100, 13);
  auto* panel = Put<TPanel>(&form, "pnlBottom", 0, 200, 300, 100);
  Put<TCheckBox>(panel, "chkInPanel", 10, 10, 100, 17);
  auto* hidden = Put<TCheckBox>(&form, "chkHidden", 10, 60, 100, 17);
  hidden->SetVisible(false);
  auto* disabled = Put<TCheckBox>(&form, "chkDisabled", 120, 60, 100, 17);
  disabled->SetEnabled(false);
  auto* first = Put<TRadioButton>(&form, "optFirst", 10, 100, 100, 17);
  auto* second = Put<TRadioButton>(&form, "optSecond", 10, 120, 100, 17);
  Put<TCheckBox>(&form, "chkAfter", 10, 150, 100, 17);

  EXPECT_EQ(Names(TabOrder(form)), (std::vector<std::string>{"chkLeft", "chkRight", "optFirst",
                                                             "chkAfter", "chkInPanel"}));
  second->SetChecked(true);
  EXPECT_EQ(Names(TabOrder(form)), (std::vector<std::string>{"chkLeft", "chkRight", "optSecond",
                                                             "chkAfter", "chkInPanel"}));
  const std::vector<TRadioButton*> group = RadioGroup(*first);
  EXPECT_EQ(group, (std::vector<TRadioButton*>{first, second}));
}

}  // namespace
}  // namespace qm::ui
