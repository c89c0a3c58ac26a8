// Two labelled sliders on a real form window: the system's track moved as the user moves it
// (its keys, or a new position followed by its scroll message), the label's window text,
// OnChanged and the default button.
//
// QM_SLIDER_TEST_HOLD_MS keeps the form of the first test on the screen that long after its
// checks, so that it can be looked at.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/format_float.h"
#include "base/strings.h"
#include "options/slider_frame.h"
#include "platform/number_format.h"
#include "platform/win32/wide_string.h"
#include "support/win32_windows.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace qm::options {
namespace {

using qm::testing::PumpMessages;
using qm::testing::WindowClass;
using qm::testing::WindowOf;
using qm::testing::WindowText;

int TrackPosition(const TfraSlider& aSlider) {
  return static_cast<int>(SendMessageW(WindowOf(*aSlider.slSlider), TBM_GETPOS, 0, 0));
}

class SliderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = platform::FormatSettings();
    platform::FormatSettings() = {".", ","};
    fForm = std::make_unique<ui::TForm>(nullptr, "TfrmSliderTest");
    fForm->SetCaption("Sliders");
    fForm->BorderStyle = ui::TBorderStyle::bsSingle;
    fForm->SetBounds(40, 40, 260, 130);
    fPanel = new ui::TPanel(fForm.get());
    fPanel->SetBevelOuter(ui::TBevelCut::bvNone);
    fPanel->SetAlign(ui::TAlign::alClient);
    fPanel->SetParent(fForm.get());

    // Made before the form has its window: the windows come with the form's.
    fRotation = TfraSliderWithLabel::CreateSlider(-2, 2, 0.05f, 2, fPanel);
    fRotation->SetCaption("Speed of Rotation");
    fRotation->OnChanged = [this](TfraSlider& aSender) { fChanged.push_back(&aSender); };
    fRotation->SetValue(0.1f);
    fRotation->SetDefaultValue(0.1f);
    fForm->Show();
    // Made on a form that has its window: its windows come at once.
    fAngle = TfraSliderWithLabel::CreateSlider(0, 359, 5, 0, fPanel);
    fAngle->SetCaption("Angle [degree]");
    fAngle->OnChanged = [this](TfraSlider& aSender) { fChanged.push_back(&aSender); };
    fAngle->SetValue(90);
    PumpMessages(100);
    fChanged.clear();
  }
  void TearDown() override {
    fForm.reset();
    platform::FormatSettings() = fSaved;
  }

  // Sends a key to the slider's track, as the keyboard would.
  void PressKey(const TfraSlider& aSlider, WPARAM aKey) {
    HWND track = WindowOf(*aSlider.slSlider);
    SetFocus(track);
    SendMessageW(track, WM_KEYDOWN, aKey, 1);
    SendMessageW(track, WM_KEYUP, aKey, 0xC0000001);
  }

  std::unique_ptr<ui::TForm> fForm;
  ui::TPanel* fPanel = nullptr;
  TfraSliderWithLabel* fRotation = nullptr;
  TfraSliderWithLabel* fAngle = nullptr;
  std::vector<TfraSlider*> fChanged;

 private:
  TFormatSettings fSaved;
};

TEST_F(SliderWindowTest, ThePartsWindowsLieInTheFormsWindowWhereThePartsAre) {
  HWND form = static_cast<HWND>(fForm->Handle());
  for (TfraSliderWithLabel* slider : {fRotation, fAngle}) {
    SCOPED_TRACE(slider->Caption());
    EXPECT_FALSE(slider->HandleAllocated()) << "the frame has no window of its own";
    struct TPart {
      const ui::TWinControl* control;
      const char* windowClass;
    };
    const TPart parts[] = {
        {slider->Panel2, "TPanel"},           {slider->lblCaption, "Static"},
        {slider->cmdDefault, "TSpeedButton"}, {slider->slSlider, "msctls_trackbar32"},
        {slider->Panel1, "TPanel"},           {slider->lblValue, "Static"},
    };
    for (const TPart& part : parts) {
      SCOPED_TRACE(part.control->Name);
      ASSERT_TRUE(part.control->HandleAllocated());
      HWND window = WindowOf(*part.control);
      EXPECT_EQ(GetParent(window), form);
      EXPECT_EQ(ui::TWinControl::FindControl(window), part.control);
      EXPECT_TRUE(SameText(WindowClass(*part.control), part.windowClass));
      RECT bounds{};
      GetWindowRect(window, &bounds);
      MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&bounds), 2);
      EXPECT_EQ(bounds.left, part.control->FormLeft());
      EXPECT_EQ(bounds.top, part.control->FormTop());
      EXPECT_EQ(bounds.right - bounds.left, part.control->Width());
      EXPECT_EQ(bounds.bottom - bounds.top, part.control->Height());
      EXPECT_TRUE(IsWindowVisible(window));
    }
    // The parts lie above their panels' windows, so the pointer reaches them.
    for (const ui::TWinControl* part : {static_cast<const ui::TWinControl*>(slider->slSlider),
                                        static_cast<const ui::TWinControl*>(slider->cmdDefault),
                                        static_cast<const ui::TWinControl*>(slider->lblCaption)}) {
      SCOPED_TRACE(part->Name);
      const POINT centre{part->FormLeft() + part->Width() / 2,
                         part->FormTop() + part->Height() / 2};
      EXPECT_EQ(ChildWindowFromPointEx(form, centre, CWP_SKIPINVISIBLE), WindowOf(*part));
    }
    // The value's label reaches past its panel; its window shows only the panel's part.
    RECT visible{};
    ASSERT_EQ(GetWindowRgnBox(WindowOf(*slider->lblValue), &visible), SIMPLEREGION);
    EXPECT_EQ(visible.left, 0);
    EXPECT_EQ(visible.right, slider->Panel1->Width() - slider->lblValue->Left());
    EXPECT_EQ(WindowText(*slider->lblCaption), slider->Caption());
  }
  EXPECT_EQ(fAngle->Top(), 48);

  // The track: range, position, steps and a tick at every step.
  HWND track = WindowOf(*fRotation->slSlider);
  EXPECT_NE(GetWindowLongW(track, GWL_STYLE) & TBS_AUTOTICKS, 0);
  EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMIN, 0, 0), -200);
  EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 200);
  EXPECT_EQ(SendMessageW(track, TBM_GETLINESIZE, 0, 0), 5);
  EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 400 / 5 + 1);
  EXPECT_EQ(TrackPosition(*fRotation), 10);
  EXPECT_EQ(WindowText(*fRotation->lblValue), "0.1");
  EXPECT_EQ(TrackPosition(*fAngle), 90);
  EXPECT_EQ(WindowText(*fAngle->lblValue), "90");

  if (const char* hold = std::getenv("QM_SLIDER_TEST_HOLD_MS")) {
    PumpMessages(std::atoi(hold));
  }
}

TEST_F(SliderWindowTest, TheUsersKeysMoveTheTrackStepByStep) {
  struct TPress {
    TfraSliderWithLabel* slider;
    WPARAM key;
    float value;
    int position;
    const char* label;
  };
  const TPress presses[] = {
      {fRotation, VK_RIGHT, 0.15f, 15, "0.15"},  {fRotation, VK_LEFT, 0.1f, 10, "0.1"},
      {fRotation, VK_LEFT, 0.05f, 5, "0.05"},    {fRotation, VK_LEFT, 0, 0, "0"},
      {fRotation, VK_LEFT, -0.05f, -5, "-0.05"}, {fRotation, VK_HOME, -2, -200, "-2"},
      {fRotation, VK_END, 2, 200, "2"},          {fAngle, VK_RIGHT, 95, 95, "95"},
      {fAngle, VK_END, 359, 359, "359"},         {fAngle, VK_LEFT, 355, 355, "355"},
  };
  size_t expected = 0;
  for (const TPress& press : presses) {
    SCOPED_TRACE(press.label);
    PressKey(*press.slider, press.key);
    EXPECT_EQ(press.slider->Value(), press.value);
    EXPECT_EQ(TrackPosition(*press.slider), press.position);
    EXPECT_EQ(WindowText(*press.slider->lblValue), press.label);
    ASSERT_EQ(fChanged.size(), ++expected) << "one notification per move";
    EXPECT_EQ(fChanged.back(), press.slider);
  }
}

TEST_F(SliderWindowTest, APositionTheTrackReportsBecomesTheValueOnTheNearestStep) {
  HWND form = static_cast<HWND>(fForm->Handle());
  HWND track = WindowOf(*fRotation->slSlider);
  struct TMove {
    int position;
    WORD code;
    float value;
    int step;
    const char* label;
  };
  // A drag reports its positions as it goes and its last one when the thumb is let go.
  const TMove moves[] = {
      {-15, TB_THUMBPOSITION, -0.15f, -15, "-0.15"},
      {-28, TB_THUMBTRACK, -0.3f, -30, "-0.3"},
      {-27, TB_THUMBTRACK, -0.25f, -25, "-0.25"},
      {-26, TB_THUMBPOSITION, -0.25f, -25, "-0.25"},
  };
  size_t expected = 0;
  for (const TMove& move : moves) {
    SCOPED_TRACE(move.position);
    SendMessageW(track, TBM_SETPOS, TRUE, move.position);
    SendMessageW(form, WM_HSCROLL, MAKEWPARAM(move.code, static_cast<WORD>(move.position)),
                 reinterpret_cast<LPARAM>(track));
    EXPECT_EQ(fRotation->Value(), move.value);
    EXPECT_EQ(TrackPosition(*fRotation), move.step) << "the thumb sits on the step";
    EXPECT_EQ(WindowText(*fRotation->lblValue), move.label);
    if (move.position != -26) {
      ++expected;  // the last one lands where the thumb already was
    }
    EXPECT_EQ(fChanged.size(), expected);
  }

  // What code writes reaches the window without coming back as a move.
  fChanged.clear();
  fRotation->SetValue(1.25f);
  EXPECT_EQ(TrackPosition(*fRotation), 125);
  EXPECT_EQ(WindowText(*fRotation->lblValue), "1.25");
  fRotation->SetMax(1);  // a narrower range moves the thumb, not the value
  EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 100);
  EXPECT_EQ(TrackPosition(*fRotation), 100);
  EXPECT_EQ(fRotation->Value(), 1.25f);
  EXPECT_EQ(WindowText(*fRotation->lblValue), "1.25");
  EXPECT_EQ(fChanged.size(), 1u);
}

TEST_F(SliderWindowTest, TheDefaultButtonsClickRestoresTheDefault) {
  HWND button = WindowOf(*fRotation->cmdDefault);
  const LPARAM inside = MAKELPARAM(12, 14);
  const LPARAM outside = MAKELPARAM(static_cast<WORD>(-20), 14);
  struct TClick {
    const char* what;
    float before;
    LPARAM release;
    float after;
    size_t notifications;
  };
  const TClick clicks[] = {
      {"let go over the button", -1, inside, 0.1f, 2},
      {"let go beside it", -1, outside, -1, 1},
      {"at the default already", 0.1f, inside, 0.1f, 2},
  };
  for (const TClick& click : clicks) {
    SCOPED_TRACE(click.what);
    fRotation->SetValue(click.before);
    SendMessageW(button, WM_MOUSEMOVE, 0, inside);
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, click.release);
    SendMessageW(button, WM_LBUTTONUP, 0, click.release);
    EXPECT_EQ(fRotation->Value(), click.after);
    EXPECT_EQ(WindowText(*fRotation->lblValue),
              FormatFloat("#,###,##0.##", click.after, platform::FormatSettings()));
    EXPECT_EQ(TrackPosition(*fRotation), static_cast<int>(click.after * 100));
    EXPECT_EQ(fChanged.size(), click.notifications);
    EXPECT_FALSE(fRotation->cmdDefault->Pressed());
    fChanged.clear();
  }
}

TEST_F(SliderWindowTest, TheLabelWritesTheValueInTheProcesssNumberFormat) {
  platform::FormatSettings() = {",", "."};
  fRotation->SetValue(-1.25f);
  EXPECT_EQ(WindowText(*fRotation->lblValue), "-1,25");
  fAngle->SetValue(1000);
  EXPECT_EQ(WindowText(*fAngle->lblValue), "1.000");

  // The user's own, as the system's locale settings give it.
  const TFormatSettings user = platform::LocaleFormatSettings();
  wchar_t decimal[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  EXPECT_EQ(user.DecimalSeparator, platform::win32::FromWide(decimal));
  platform::FormatSettings() = user;
  fAngle->SetValue(12345);
  EXPECT_EQ(WindowText(*fAngle->lblValue), "12" + user.ThousandSeparator + "345");
}

TEST_F(SliderWindowTest, HidingDisablingAndFreeingReachTheWindows) {
  HWND track = WindowOf(*fRotation->slSlider);
  HWND label = WindowOf(*fRotation->lblValue);
  fRotation->SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(track));
  EXPECT_FALSE(IsWindowVisible(label));
  EXPECT_TRUE(IsWindowVisible(WindowOf(*fAngle->slSlider)));
  fRotation->SetVisible(true);
  EXPECT_TRUE(IsWindowVisible(track));

  fPanel->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(track));
  EXPECT_FALSE(IsWindowEnabled(WindowOf(*fAngle->cmdDefault)));
  fPanel->SetEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(track));

  // A slider that goes leaves no window behind, and the next one moves up.
  HWND angleTrack = WindowOf(*fAngle->slSlider);
  delete fRotation;
  EXPECT_FALSE(IsWindow(track));
  EXPECT_FALSE(IsWindow(label));
  EXPECT_EQ(fAngle->Top(), 0);
  RECT bounds{};
  GetWindowRect(angleTrack, &bounds);
  MapWindowPoints(HWND_DESKTOP, static_cast<HWND>(fForm->Handle()),
                  reinterpret_cast<POINT*>(&bounds), 2);
  EXPECT_EQ(bounds.top, fAngle->slSlider->FormTop());
  // The panel, and with it the slider it holds, goes with the form.
  fForm.reset();
  EXPECT_FALSE(IsWindow(angleTrack));
}

}  // namespace
}  // namespace qm::options
