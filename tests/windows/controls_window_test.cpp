// The option controls on a real form window: the system's windows of check boxes, radio
// buttons, drop-down lists and containers, their states read through the system, and the
// events as a user's click or choice reaches them.
//
// QM_CONTROLS_TEST_HOLD_MS keeps the form of the first test on the screen that long after its
// checks, so that it can be looked at.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/strings.h"
#include "platform/win32/wide_string.h"
#include "support/win32_windows.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/radio_button.h"
#include "ui/scroll_box.h"

namespace qm::ui {
namespace {

using qm::testing::PumpMessages;
using qm::testing::WindowClass;
using qm::testing::WindowOf;
using qm::testing::WindowText;

// Drives real system windows: the fixture builds and shows a form before each test, the tests send
// window messages to it or call setters, and then compare the control's own state with what its
// window reports. Every handler appends its sender's name to one shared event list, which is
// emptied once the form is shown, so a test sees only the events it causes. Rectangles are
// converted from screen to form coordinates to be comparable with the controls' positions.
RECT BoundsInForm(HWND aWindow, HWND aForm) {
  RECT bounds{};
  GetWindowRect(aWindow, &bounds);
  // A RECT is laid out as two points, so mapping 2 points converts both corners in one call.
  MapWindowPoints(HWND_DESKTOP, aForm, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

// Asks the window and not the control, so that a tick that did not reach the window, or did not
// come back from it, shows up as a difference.
bool IsChecked(const TWinControl& aControl) {
  return SendMessageW(WindowOf(aControl), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// What the list's window sends its parent when the user picks an entry.
void ChooseInList(const TComboBox& aBox, HWND aForm, int aIndex) {
  HWND list = WindowOf(aBox);
  // CB_SETCURSEL changes the choice without any notification, so the WM_COMMAND of a real choice
  // has to be sent as well. It carries the control's identifier in the low word, CBN_SELCHANGE in
  // the high word and the list's handle in the other parameter.
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(aIndex), 0);
  SendMessageW(aForm, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

class ControlsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fForm = std::make_unique<TForm>(nullptr, "TfrmControlsTest");
    fForm->SetCaption("Controls");
    fForm->BorderStyle = TBorderStyle::bsSingle;
    fForm->SetBounds(30, 30, 420, 300);

    fLensflare = Make<TCheckBox>("chkLensflare", fForm.get(), 8, 8, 150, 17);
    fLensflare->SetCaption("Lens reflections");
    fLensflare->SetChecked(true);
    fShadow = Make<TCheckBox>("chkShadow", fForm.get(), 8, 28, 150, 17);
    fShadow->SetCaption("Shadow");

    fGroupMono = Make<TGroupBox>("GroupBox3", fForm.get(), 8, 52, 185, 50);
    fGroupMono->SetCaption("Monochrome");
    fMonochrome = Make<TRadioButton>("optMonochrome", fGroupMono, 8, 20, 20, 17);
    fGroupImage = Make<TGroupBox>("GroupBox2", fForm.get(), 8, 106, 185, 50);
    fGroupImage->SetCaption("Background image");
    fBgImage = Make<TRadioButton>("optBgImage", fGroupImage, 8, 20, 20, 17);
    fBgImages = Make<TComboBox>("cboBgImages", fGroupImage, 32, 18, 145, 21);
    fBgImages->Items().SetText("Clouds\nDesert\nSea");

    fLanguage = Make<TComboBox>("cboLanguage", fForm.get(), 8, 164, 185, 21);
    fLanguage->Items().SetText("Dansk\nDeutsch\nEnglish");
    fLanguage->SetItemIndex(2);

    fScroll = Make<TScrollBox>("scrCamera", fForm.get(), 210, 8, 200, 100);
    // Six rows of 30 make 180 pixels in a box 100 high, so it has to scroll. alTop stacks the rows
    // and sets their width, whatever position and width they are given here.
    for (int i = 0; i < 6; ++i) {
      auto* row = Make<TCheckBox>("chkRow" + std::to_string(i), fScroll, 0, 0, 100, 30);
      row->SetCaption("Row " + std::to_string(i));
      row->SetAlign(TAlign::alTop);
      fRows.push_back(row);
    }

    for (TCheckBox* box : {fLensflare, fShadow}) {
      box->OnClick = [this](TControl& aSender) { fEvents.push_back(aSender.Name); };
    }
    for (TRadioButton* button : {fMonochrome, fBgImage}) {
      button->OnClick = [this](TControl& aSender) { fEvents.push_back(aSender.Name); };
    }
    for (TComboBox* box : {fBgImages, fLanguage}) {
      box->OnChange = [this](TControl& aSender) { fEvents.push_back(aSender.Name); };
    }
    // The handlers are already connected, so this reports an event; it is one of those cleared at
    // the end of the set-up.
    fMonochrome->SetChecked(true);
    fForm->Show();
    // Lets the messages that follow showing the form be handled before a test looks at the
    // windows.
    PumpMessages(100);
    fEvents.clear();
  }
  void TearDown() override { fForm.reset(); }

  // Creates a control with the form as its owner; the fixture deletes only the form, so callers
  // must not delete the result. The parent is set last, when the name and bounds are already in
  // place, because the form may be on the screen by then, as it is for a control made inside a
  // test.
  template <class TClass>
  TClass* Make(const std::string& aName, TControl* aParent, int aLeft, int aTop, int aWidth,
               int aHeight) {
    auto* control = new TClass(fForm.get());
    control->Name = aName;
    control->SetBounds(aLeft, aTop, aWidth, aHeight);
    control->SetParent(aParent);
    return control;
  }

  HWND Form() { return static_cast<HWND>(fForm->Handle()); }

  std::unique_ptr<TForm> fForm;
  // These pointers and fRows are borrowed and must not be used after TearDown has reset the form.
  TCheckBox* fLensflare = nullptr;
  TCheckBox* fShadow = nullptr;
  TGroupBox* fGroupMono = nullptr;
  TRadioButton* fMonochrome = nullptr;
  TGroupBox* fGroupImage = nullptr;
  TRadioButton* fBgImage = nullptr;
  TComboBox* fBgImages = nullptr;
  TComboBox* fLanguage = nullptr;
  TScrollBox* fScroll = nullptr;
  std::vector<TCheckBox*> fRows;
  // Names of the senders in the order in which their handlers ran.
  std::vector<std::string> fEvents;
};

TEST_F(ControlsWindowTest, EachControlHasASystemWindowWhereTheControlIs) {
  struct TPart {
    const TWinControl* control;
    const char* windowClass;
    const char* text;
  };
  // A drop-down list's window text is its selected entry, hence "English" for fLanguage. Radio
  // buttons without a caption have an empty text.
  const TPart parts[] = {
      {fLensflare, "Button", "Lens reflections"},
      {fShadow, "Button", "Shadow"},
      {fGroupMono, "TGroupBox", "Monochrome"},
      {fMonochrome, "Button", ""},
      {fGroupImage, "TGroupBox", "Background image"},
      {fBgImage, "Button", ""},
      {fLanguage, "ComboBox", "English"},
      {fScroll, "TScrollBox", ""},
  };
  for (const TPart& part : parts) {
    SCOPED_TRACE(part.control->Name);
    ASSERT_TRUE(part.control->HandleAllocated());
    HWND window = WindowOf(*part.control);
    // The form is the window parent even of controls inside a group box: there the group box and
    // its radio button are sibling windows, which is why their order on top of each other matters
    // below.
    EXPECT_EQ(GetParent(window), Form());
    EXPECT_TRUE(SameText(WindowClass(window), part.windowClass)) << WindowClass(window);
    EXPECT_EQ(WindowText(window), part.text);
    const RECT bounds = BoundsInForm(window, Form());
    EXPECT_EQ(bounds.left, part.control->FormLeft());
    EXPECT_EQ(bounds.top, part.control->FormTop());
    EXPECT_EQ(bounds.right - bounds.left, part.control->Width());
    EXPECT_TRUE(IsWindowVisible(window));
  }
  // The controls in a group box lie inside it and above its window, so the pointer reaches them.
  EXPECT_EQ(fBgImage->FormLeft(), 16);
  EXPECT_EQ(fBgImage->FormTop(), 126);
  const POINT centre{fBgImage->FormLeft() + 5, fBgImage->FormTop() + 8};
  // The point lies in both the group box's window and the button's. The search returns the topmost
  // of them, so it finds the button only if that is above the group box.
  EXPECT_EQ(ChildWindowFromPointEx(Form(), centre, CWP_SKIPINVISIBLE), WindowOf(*fBgImage));

  if (const char* hold = std::getenv("QM_CONTROLS_TEST_HOLD_MS")) {
    PumpMessages(std::atoi(hold));
  }
}

TEST_F(ControlsWindowTest, CheckBoxesShowTheirStateAndReportTheUsersClicks) {
  EXPECT_TRUE(IsChecked(*fLensflare));
  EXPECT_FALSE(IsChecked(*fShadow));
  // A click as the user's arrives: the system turns the tick over and tells the form.
  SendMessageW(WindowOf(*fShadow), BM_CLICK, 0, 0);
  EXPECT_TRUE(fShadow->Checked());
  EXPECT_TRUE(IsChecked(*fShadow));
  SendMessageW(WindowOf(*fLensflare), BM_CLICK, 0, 0);
  EXPECT_FALSE(fLensflare->Checked());
  EXPECT_FALSE(IsChecked(*fLensflare));
  // By code: the window follows and the handler runs as well.
  fLensflare->SetChecked(true);
  EXPECT_TRUE(IsChecked(*fLensflare));
  // Two clicks and one change by code give three events; the lens reflections box appears twice,
  // for being switched off and on again.
  EXPECT_EQ(fEvents, (std::vector<std::string>{"chkShadow", "chkLensflare", "chkLensflare"}));
}

TEST_F(ControlsWindowTest, RadioButtonsInDifferentGroupBoxesOfOneChoiceStayApart) {
  // Each group box holds one button, so the windows of the two group boxes' buttons are not
  // one group: checking one leaves the other as it is.
  EXPECT_TRUE(IsChecked(*fMonochrome));
  EXPECT_FALSE(IsChecked(*fBgImage));
  SendMessageW(WindowOf(*fBgImage), BM_CLICK, 0, 0);
  EXPECT_TRUE(fBgImage->Checked());
  EXPECT_TRUE(IsChecked(*fBgImage));
  // Both buttons are now checked at once, and the event list shows that the other one was not
  // notified either.
  EXPECT_TRUE(IsChecked(*fMonochrome));
  EXPECT_EQ(fEvents, (std::vector<std::string>{"optBgImage"}));
  // Clicking a checked button again changes nothing and reports nothing.
  SendMessageW(WindowOf(*fBgImage), BM_CLICK, 0, 0);
  EXPECT_EQ(fEvents.size(), 1u);
}

TEST_F(ControlsWindowTest, RadioButtonsOfOneParentUncheckEachOther) {
  auto* second = Make<TRadioButton>("optSecond", fGroupMono, 40, 20, 60, 17);
  second->SetCaption("Second");
  second->OnClick = [this](TControl& aSender) { fEvents.push_back(aSender.Name); };
  // The form is already showing, so a control added now must get its window at once and not wait
  // for the next Show.
  ASSERT_TRUE(second->HandleAllocated());
  SendMessageW(WindowOf(*second), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsChecked(*second));
  EXPECT_FALSE(IsChecked(*fMonochrome));
  EXPECT_FALSE(fMonochrome->Checked());
  // Checking by code has the same effect as a click: the other button is unchecked, and only the
  // newly checked one reports an event.
  fMonochrome->SetChecked(true);
  EXPECT_FALSE(IsChecked(*second));
  EXPECT_TRUE(IsChecked(*fMonochrome));
  EXPECT_EQ(fEvents, (std::vector<std::string>{"optSecond", "optMonochrome"}));
}

TEST_F(ControlsWindowTest, DropDownListsShowTheirEntriesAndReportOnlyTheUsersChoice) {
  HWND list = WindowOf(*fLanguage);
  // The two lowest style bits hold the kind of combo box, and CBS_DROPDOWNLIST has both set, so
  // they are masked and compared as a whole.
  EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(WindowText(list), "English");
  // This list was filled without choosing an entry, which the system reports as CB_ERR.
  EXPECT_EQ(SendMessageW(WindowOf(*fBgImages), CB_GETCURSEL, 0, 0), CB_ERR);

  fLanguage->SetItemIndex(0);
  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
  // Unlike a check box, a combo box stays silent when code changes its choice.
  EXPECT_TRUE(fEvents.empty());

  ChooseInList(*fLanguage, Form(), 1);
  EXPECT_EQ(fLanguage->ItemIndex(), 1);
  EXPECT_EQ(fLanguage->Text(), "Deutsch");
  ChooseInList(*fBgImages, Form(), 2);
  EXPECT_EQ(fBgImages->Text(), "Sea");
  EXPECT_EQ(fEvents, (std::vector<std::string>{"cboLanguage", "cboBgImages"}));

  // New entries show in the window; the choice stays while it lies in the list.
  fLanguage->Items().Add("Italiano");
  EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 4);
  // The entry was added at the end, so index 1 still means the same choice.
  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
  fLanguage->Items().Clear();
  EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ControlsWindowTest, AScrollBoxShowsAScrollBarAndMovesItsChildrenWindows) {
  HWND box = WindowOf(*fScroll);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(box, SB_VERT, &info));
  // The system's range includes its last position, so 180 pixels of rows end at 179.
  EXPECT_EQ(info.nMax, 6 * 30 - 1);
  EXPECT_EQ(static_cast<int>(info.nPage), fScroll->InnerHeight());
  EXPECT_EQ(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
  RECT client{};
  GetClientRect(box, &client);
  // The client edge takes 2 pixels on each side, 4 in all, and the scroll bar takes the rest of
  // the difference.
  EXPECT_EQ(client.right, 200 - 4 - GetSystemMetrics(SM_CXVSCROLL)) << "the bar takes its width";

  HWND row1 = WindowOf(*fRows[1]);
  // The box's top at 8, its edge of 2 and the first row's 30 put the second row at 40.
  EXPECT_EQ(BoundsInForm(row1, Form()).top, 8 + 2 + 30);
  EXPECT_EQ(BoundsInForm(row1, Form()).right - BoundsInForm(row1, Form()).left, client.right);
  SendMessageW(box, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageW(box, WM_VSCROLL, SB_LINEDOWN, 0);
  // Each line down moves 8 pixels, so two of them make 16 and the second row's window rises from
  // 40 to 24.
  EXPECT_EQ(fScroll->ScrollPosition(), 16);
  EXPECT_EQ(BoundsInForm(row1, Form()).top, 8 + 2 + 30 - 16);
  info.fMask = SIF_POS;
  GetScrollInfo(box, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 16);
  SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
  // The lowest position leaves one full page in view: 180 - 96 = 84.
  EXPECT_EQ(fScroll->ScrollPosition(), 6 * 30 - fScroll->InnerHeight());
  // The last row ends at the inner bottom edge.
  const RECT last = BoundsInForm(WindowOf(*fRows[5]), Form());
  EXPECT_EQ(last.bottom, 8 + 100 - 2);
}

}  // namespace
}  // namespace qm::ui
