// The option controls' own rules, without windows: check boxes and radio buttons with their
// clicks, the drop-down list's choice, and where containers put their children.

#include <gtest/gtest.h>

#include "support/property_names.h"

#include <string>
#include <vector>

#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/group_box.h"
#include "ui/panel.h"
#include "ui/radio_button.h"
#include "ui/scroll_box.h"

namespace qm::ui {
namespace {

using qm::testing::PropertyNames;

// Names are compared as whole vectors, so the order in which a class publishes its properties
// counts as well as the set. A new property in any of these classes needs its name added here, at
// its place in the order.
TEST(OptionControlsTest, EachClassNamesItselfAndPublishesItsProperties) {
  TCheckBox checkBox;
  TRadioButton radioButton;
  TComboBox comboBox;
  TGroupBox groupBox;
  TScrollBox scrollBox;
  struct TCase {
    const TWinControl* control;
    std::string className;
    std::vector<std::string> objects;
    std::vector<std::string> others;
  };
  // The names shared by all five classes come first; with() copies them and appends a class's own,
  // so base itself stays unchanged between cases.
  const std::vector<std::string> base = {"Tag", "Color", "Enabled", "Visible"};
  auto with = [&base](std::vector<std::string> aOwn) {
    std::vector<std::string> names = base;
    names.insert(names.end(), aOwn.begin(), aOwn.end());
    return names;
  };
  const TCase cases[] = {
      {&checkBox, "TCheckBox", {}, with({"Checked", "OnClick"})},
      {&radioButton, "TRadioButton", {}, with({"Checked", "OnClick"})},
      {&comboBox, "TComboBox", {"Items"}, with({"ItemIndex", "Text", "OnChange"})},
      {&groupBox, "TGroupBox", {}, with({})},
      {&scrollBox, "TScrollBox", {}, with({"BorderStyle"})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.className);
    EXPECT_EQ(c.control->ClassName(), c.className);
    EXPECT_EQ(PropertyNames(*c.control, TPropertyKind::pkText),
              (std::vector<std::string>{"Name", "Caption", "Hint"}));
    EXPECT_EQ(PropertyNames(*c.control, TPropertyKind::pkObject), c.objects);
    EXPECT_EQ(PropertyNames(*c.control, TPropertyKind::pkOther), c.others);
  }
  // The lookup ignores case: "items" finds the property published as "Items". The object behind it
  // is the combo box's own list, not a copy, so a change made through the property reaches the
  // control.
  comboBox.Items().Add("one");
  const TPropertyInfo* items = comboBox.FindProperty("items");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->GetObject(comboBox), &comboBox.Items());
}

TEST(OptionControlsTest, ACheckBoxReportsEveryChangeOfItsTickAndNoOther) {
  TCheckBox box;
  std::vector<bool> clicks;
  // The handler reads Checked() while it runs, so the new state has to be stored before OnClick is
  // called; otherwise the noted values would be reversed.
  box.OnClick = [&](TControl& aSender) {
    EXPECT_EQ(&aSender, &box);
    clicks.push_back(box.Checked());
  };
  EXPECT_FALSE(box.Checked());
  box.SetChecked(true);  // by code
  box.SetChecked(true);  // no change
  box.Toggle();          // the user's click
  box.Toggle();
  box.SetChecked(true);  // no change
  EXPECT_EQ(clicks, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(box.Checked());
}

// The parent alone makes the group: a, b and c share one panel, while d sits on another and keeps
// its own state.
TEST(OptionControlsTest, CheckingARadioButtonUnchecksOnlyTheOthersOfItsParent) {
  TPanel first;
  TPanel second;
  TRadioButton a, b, c, d;
  a.SetParent(&first);
  b.SetParent(&first);
  c.SetParent(&first);
  d.SetParent(&second);
  std::vector<std::string> clicks;
  for (TRadioButton* button : {&a, &b, &c, &d}) {
    // The name is read when the click happens, not when the handler is set, so naming the buttons
    // further down is early enough.
    button->OnClick = [&clicks](TControl& aSender) { clicks.push_back(aSender.Name); };
  }
  a.Name = "a";
  b.Name = "b";
  c.Name = "c";
  d.Name = "d";
  struct TStep {
    TRadioButton* button;
    bool checked;
    std::vector<bool> expected;  // a, b, c, d afterwards
    std::vector<std::string> clicks;
  };
  // Each step starts from the state the one before it left, so their order matters. Checking b
  // also unchecks a, yet only "b" is noted: a button that loses its tick stays silent. Checking b
  // again changes nothing and reports nothing, and unchecking c by code leaves its group with no
  // choice at all.
  const TStep steps[] = {
      {&a, true, {true, false, false, false}, {"a"}}, {&d, true, {true, false, false, true}, {"d"}},
      {&b, true, {false, true, false, true}, {"b"}},  {&b, true, {false, true, false, true}, {}},
      {&c, true, {false, false, true, true}, {"c"}},  {&c, false, {false, false, false, true}, {}},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.button->Name + (step.checked ? " checked" : " unchecked"));
    clicks.clear();
    step.button->SetChecked(step.checked);
    EXPECT_EQ((std::vector<bool>{a.Checked(), b.Checked(), c.Checked(), d.Checked()}),
              step.expected);
    EXPECT_EQ(clicks, step.clicks);
  }
}

TEST(OptionControlsTest, AComboBoxChoosesAnEntryAndReportsOnlyTheUsersChoice) {
  TComboBox box;
  int changes = 0;
  box.OnChange = [&](TControl&) { ++changes; };
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "");
  box.Items().Add("Dansk");
  box.Items().Add("Deutsch");
  box.Items().Add("English");
  struct TCase {
    int index;
    int expectedIndex;
    std::string text;
  };
  // With three entries the valid indexes are 0 to 2. Anything outside, such as 3 or -5, clears the
  // choice to -1 and is not clamped to the nearest entry.
  const TCase cases[] = {{1, 1, "Deutsch"}, {2, 2, "English"}, {3, -1, ""},
                         {-1, -1, ""},      {-5, -1, ""},      {0, 0, "Dansk"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.index);
    box.SetItemIndex(c.index);
    EXPECT_EQ(box.ItemIndex(), c.expectedIndex);
    EXPECT_EQ(box.Text(), c.text);
  }
  EXPECT_EQ(changes, 0) << "code sets the index without an event";
  // Choose takes the path of a user's pick, which sets the index and then runs OnChange;
  // SetItemIndex does only the first.
  box.Choose(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box.Text(), "English");
  // A change of the entries keeps the choice while it lies in the list.
  box.Items().Put(2, "Français");
  EXPECT_EQ(box.Text(), "Français");
  // Two entries remain, so the chosen index 2 now lies past the end and the choice is dropped. It
  // does not follow its entry down to index 1.
  box.Items().Delete(0);
  EXPECT_EQ(box.ItemIndex(), -1);
  // A valid choice is needed again here, or clearing the list would have nothing to reset.
  box.SetItemIndex(1);
  box.Items().Clear();
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(changes, 1);
}

TEST(OptionControlsTest, AGroupBoxPlacesAlignedChildrenInsideItsFrameBelowTheCaption) {
  TPanel form;
  form.SetBounds(0, 0, 300, 300);
  TGroupBox box;
  box.SetParent(&form);
  box.SetBounds(10, 20, 185, 100);
  TRadioButton top;
  top.SetAlign(TAlign::alTop);
  top.SetParent(&box);
  TCheckBox free;
  free.SetBounds(9, 40, 50, 17);
  free.SetParent(&box);
  EXPECT_EQ(top.Left(), TGroupBox::kFrameWidth);
  EXPECT_EQ(top.Top(), TGroupBox::kCaptionHeight);
  EXPECT_EQ(top.Width(), 185 - 2 * TGroupBox::kFrameWidth);
  EXPECT_EQ(top.FormTop(), 20 + TGroupBox::kCaptionHeight);
  // A child that is not aligned counts from the box's outer corner, not from inside the frame: 10
  // + 9 = 19 across and 20 + 40 = 60 down.
  EXPECT_EQ(free.FormLeft(), 19);
  EXPECT_EQ(free.FormTop(), 60);
}

TEST(OptionControlsTest, AScrollBoxStacksItsChildrenAndScrollsWhenTheyAreTaller) {
  TScrollBox box;
  box.SetBounds(0, 0, 200, 100);
  std::vector<TPanel*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* row = new TPanel(nullptr);
    // The box frees the rows with itself, so nothing here deletes them and the pointers in rows
    // hold as long as the box lives.
    row->SetOwnedByParent(true);
    row->SetBounds(0, 0, 50, 40);
    row->SetAlign(TAlign::alTop);
    row->SetParent(&box);
    rows.push_back(row);
  }
  const int border = box.BorderWidth();
  EXPECT_EQ(border, 2);
  EXPECT_EQ(box.ContentHeight(), 120);
  // The border takes 2 pixels at top and bottom, leaving 96 of 100. Three rows of 40 make 120, so
  // the furthest scroll is 120 - 96 = 24.
  EXPECT_EQ(box.InnerHeight(), 96);
  ASSERT_TRUE(box.ScrollBarShown());
  struct TCase {
    int request;
    int position;
  };
  // Requests are absolute positions, held between 0 and 24: 500 ends at 24 and -3 at 0.
  const TCase cases[] = {{0, 0}, {10, 10}, {500, 24}, {-3, 0}, {24, 24}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.request);
    box.ScrollTo(c.request);
    EXPECT_EQ(box.ScrollPosition(), c.position);
    for (int i = 0; i < 3; ++i) {
      // Scrolling shifts the children's own Top. At 24 the third row starts at 2 + 80 - 24 = 58
      // and ends at 98, exactly at the inner bottom edge.
      EXPECT_EQ(rows[i]->Top(), border + 40 * i - c.position);
      EXPECT_EQ(rows[i]->Left(), border);
      EXPECT_EQ(rows[i]->Width(), 200 - 2 * border - TScrollBox::ScrollBarWidth());
      EXPECT_EQ(rows[i]->Height(), 40);
    }
  }
  // Without a border and taller than its children: no scroll bar, the full width, no scroll.
  box.SetBorderStyle(TBorderStyle::bsNone);
  // The last case left the box scrolled to 24. Now that 120 pixels of rows fit into 150, the
  // position has to return to 0 by itself, or the rows would stay shifted upwards.
  box.SetBounds(0, 0, 200, 150);
  EXPECT_FALSE(box.ScrollBarShown());
  EXPECT_EQ(box.ScrollPosition(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]->Top(), 40 * i);
    EXPECT_EQ(rows[i]->Width(), 200);
  }
  box.ScrollTo(30);
  EXPECT_EQ(box.ScrollPosition(), 0);
}

TEST(OptionControlsTest, AScrollBoxMovesChildrenPlacedByHandWithTheScroll) {
  TScrollBox box;
  box.SetBorderStyle(TBorderStyle::bsNone);
  box.SetBounds(0, 0, 100, 50);
  TCheckBox low;
  low.SetBounds(5, 60, 80, 20);
  low.SetParent(&box);
  // The content reaches down to the lowest child's bottom edge, 60 + 20 = 80. With 50 pixels
  // visible the scroll can go no further than 30.
  EXPECT_EQ(box.ContentHeight(), 80);
  box.ScrollTo(100);
  EXPECT_EQ(box.ScrollPosition(), 30);
  EXPECT_EQ(low.Top(), 30);
  // The child's bottom edge now lies at 50, so the scroll position of 30 has to be added back to
  // get 80. Without that the range would shrink as the user scrolls.
  EXPECT_EQ(box.ContentHeight(), 80) << "the content keeps its height while scrolled";
  box.ScrollTo(0);
  EXPECT_EQ(low.Top(), 60);
}

}  // namespace
}  // namespace qm::ui
