// The windowed controls' own logic, without windows: properties, state passed down from
// parents, the track's range and steps, the speed button's clicks.

#include <gtest/gtest.h>

#include "support/property_names.h"

#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/track_bar.h"

namespace qm::ui {
namespace {

using qm::testing::PropertyNames;

// Builds plain controls on the stack, changes them through setters or published properties, and
// reads the results back. Parent links made with SetParent carry visibility, enabling, colour, the
// form and alignment down the chain, and children are declared after their parents so that they
// are destroyed first. The track bar and button tests call the user-action methods directly and
// gather events in handlers that capture local variables. Tables of cases share one checking loop,
// and some of them reuse a single control, so the order of their rows matters.
TEST(WinControlTest, EachClassNamesItselfAndListsItsPropertiesAfterItsBasesOnes) {
  TButton button;
  TLabel label;
  TPanel panel;
  TSpeedButton speedButton;
  TTrackBar trackBar;
  TFrame frame;
  const std::vector<std::string> base = {"Name",  "Tag",     "Caption", "Hint",
                                         "Color", "Enabled", "Visible"};
  struct TCase {
    const TWinControl* control;
    std::string className;
    std::vector<std::string> own;
  };
  const TCase cases[] = {
      {&button, "TButton", {"Default", "OnClick"}},
      {&label, "TLabel", {"Alignment", "WordWrap"}},
      {&panel, "TPanel", {"BevelInner", "BevelOuter", "BevelWidth", "BorderWidth"}},
      {&speedButton, "TSpeedButton", {"Flat", "Glyph", "OnClick"}},
      {&trackBar, "TTrackBar", {"Increment", "MaxValue", "MinValue", "Value", "OnChange"}},
      {&frame, "TFrame", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.className);
    EXPECT_EQ(c.control->ClassName(), c.className);
    // The whole vectors are compared, so order counts as well as content: the seven base names
    // come first, then the class's own. TFrame has no names of its own and must publish exactly
    // the base list.
    std::vector<std::string> expected = base;
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    std::vector<std::string> names;
    for (const TPropertyInfo& info : c.control->PublishedProperties()) {
      names.push_back(info.Name);
    }
    EXPECT_EQ(names, expected);
    // The texts a translator reaches: the name, the caption and the hint.
    EXPECT_EQ(PropertyNames(*c.control, TPropertyKind::pkText),
              (std::vector<std::string>{"Name", "Caption", "Hint"}));
  }
  EXPECT_EQ(PropertyNames(speedButton, TPropertyKind::pkObject), std::vector<std::string>{"Glyph"});
  EXPECT_EQ(speedButton.FindProperty("Glyph")->GetObject(speedButton), speedButton.Glyph());
}

TEST(WinControlTest, CaptionAndHintAreReadAndWrittenThroughTheirProperties) {
  TLabel label;
  // The lookup ignores letter case: "caption" and "HINT" reach the properties published as
  // "Caption" and "Hint".
  label.FindProperty("caption")->SetText(label, "Distance [m]");
  label.FindProperty("HINT")->SetText(label, "How far the camera stands");
  EXPECT_EQ(label.Caption(), "Distance [m]");
  EXPECT_EQ(label.Hint(), "How far the camera stands");
  EXPECT_EQ(label.FindProperty("Caption")->GetText(label), "Distance [m]");
  EXPECT_EQ(label.FindProperty("Hint")->GetText(label), "How far the camera stands");
  // Without a windowing system nothing has a window.
  EXPECT_FALSE(label.HandleNeeded());
  EXPECT_EQ(label.Handle(), nullptr);
  // A control without a window has a null handle, and looking up null must find no control rather
  // than one that merely has no window yet.
  EXPECT_EQ(TWinControl::FindControl(nullptr), nullptr);
}

TEST(WinControlTest, VisibilityEnablingAndColourComeDownFromTheParents) {
  TPanel outer;
  TControl plain;  // a control without a window between the two
  TPanel inner;
  TLabel label;
  // The chain is outer, plain, inner, label. Since plain has no window, state can only reach the
  // label if the walk goes over all parents and not just the windowed ones.
  plain.SetParent(&outer);
  inner.SetParent(&plain);
  label.SetParent(&inner);
  EXPECT_TRUE(label.Showing());
  EXPECT_TRUE(label.EnabledInParents());

  // Visible is the control's own flag and stays true. Showing also takes in the ancestors, so one
  // hidden panel at the top turns it off for inner and label alike.
  outer.SetVisible(false);
  EXPECT_TRUE(label.Visible());
  EXPECT_FALSE(label.Showing());
  EXPECT_FALSE(inner.Showing());
  outer.SetVisible(true);
  // Hiding works downwards only: the hidden label leaves its parent showing.
  label.SetVisible(false);
  EXPECT_FALSE(label.Showing());
  EXPECT_TRUE(inner.Showing());

  // Enabling follows the same pattern: the label keeps its own flag, EnabledInParents turns false
  // below inner, and outer above it is not affected.
  inner.SetEnabled(false);
  EXPECT_TRUE(label.Enabled());
  EXPECT_FALSE(label.EnabledInParents());
  EXPECT_TRUE(outer.EnabledInParents());

  // The label was never given a colour, so it still follows its parents, here through inner and
  // plain up to outer.
  outer.SetColor(RGBColor(10, 20, 30));
  EXPECT_TRUE(label.ParentColor());
  EXPECT_EQ(label.Color(), RGBColor(10, 20, 30));
  // Setting a colour ends inner's own following of its parent, so the label's search now stops at
  // inner.
  inner.SetColor(RGBColor(200, 100, 0));
  EXPECT_FALSE(inner.ParentColor());
  EXPECT_EQ(label.Color(), RGBColor(200, 100, 0));
  // Following the parent again puts inner's own colour out of effect, and the label sees outer's
  // colour without being touched itself.
  inner.SetParentColor(true);
  EXPECT_EQ(label.Color(), RGBColor(10, 20, 30));
}

TEST(WinControlTest, AControlNamesTheFormItLiesInAndTakesItsColourThroughThePanelsBetween) {
  TForm form(nullptr, "TfrmColours");
  TPanel panel;
  TControl plain;  // a control without a window between the two
  TLabel label;
  EXPECT_EQ(label.ParentForm(), nullptr);
  panel.SetParent(&form);
  plain.SetParent(&panel);
  label.SetParent(&plain);
  EXPECT_EQ(label.ParentForm(), &form);
  EXPECT_EQ(panel.ParentForm(), &form);

  form.SetColor(RGBColor(40, 50, 60));
  EXPECT_EQ(label.Color(), RGBColor(40, 50, 60));
  panel.SetColor(RGBColor(1, 2, 3));
  EXPECT_EQ(label.Color(), RGBColor(1, 2, 3));
  // A panel's colour must not travel up to the form.
  EXPECT_EQ(form.Color(), RGBColor(40, 50, 60));
  panel.SetParentColor(true);
  EXPECT_EQ(label.Color(), RGBColor(40, 50, 60));

  // Without a parent the walk up has nowhere to start, so the form is no longer found although
  // panel and form still exist.
  label.SetParent(nullptr);
  EXPECT_EQ(label.ParentForm(), nullptr);
}

// The frame is the border width plus one bevel width for each bevel that is not bvNone. With both
// bevels set, a bevel width of 2 and a border of 3, that is 2 + 2 + 3 = 7. bvSpace counts as a
// bevel too, although the frame is then 1 with no border.
TEST(WinControlTest, APanelsFrameTakesItsEdgeFromTheAlignedChildren) {
  struct TCase {
    TBevelCut outer;
    TBevelCut inner;
    int bevelWidth;
    int borderWidth;
    int frame;
  };
  const TCase cases[] = {
      {TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, 1},
      {TBevelCut::bvNone, TBevelCut::bvNone, 1, 2, 2},
      {TBevelCut::bvLowered, TBevelCut::bvRaised, 2, 3, 7},
      {TBevelCut::bvNone, TBevelCut::bvSpace, 1, 0, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.frame);
    TPanel panel;
    panel.SetBounds(0, 0, 100, 60);
    TLabel top;
    // Only the height of 15 survives alignment; alTop replaces the position and stretches the
    // width of 10.
    top.SetBounds(0, 0, 10, 15);
    top.SetAlign(TAlign::alTop);
    top.SetParent(&panel);
    TPanel client;
    client.SetAlign(TAlign::alClient);
    client.SetParent(&panel);
    // The frame may change after the children are in.
    panel.SetBevelOuter(c.outer);
    panel.SetBevelInner(c.inner);
    panel.SetBevelWidth(c.bevelWidth);
    panel.SetBorderWidth(c.borderWidth);
    EXPECT_EQ(panel.FrameWidth(), c.frame);
    EXPECT_EQ(top.Left(), c.frame);
    EXPECT_EQ(top.Top(), c.frame);
    EXPECT_EQ(top.Width(), 100 - 2 * c.frame);
    EXPECT_EQ(client.Top(), c.frame + 15);
    // For a frame of 7 in the panel of 100 by 60, the top label lies at 7, 7 with a width of 86,
    // and the client panel starts at 22 with a height of 60 - 14 - 15 = 31.
    EXPECT_EQ(client.Height(), 60 - 2 * c.frame - 15);
  }
}

TEST(TrackBarTest, TheValueStaysInTheRangeAndEveryChangeOfPositionIsReported) {
  TTrackBar track;
  std::vector<int> reported;
  track.OnChange = [&](TControl& aSender) {
    EXPECT_EQ(&aSender, &track);
    // The position is read inside the handler, so the new value must already be stored when
    // OnChange runs.
    reported.push_back(track.Value());
  };
  track.SetMinValue(-200);
  track.SetMaxValue(200);
  track.SetIncrement(5);
  EXPECT_TRUE(reported.empty()) << "the range left the position where it was";

  struct TStep {
    const char* what;
    std::function<void()> action;
    int value;
    bool reported;
  };
  // The steps run in order on one track and each starts from what the step before left, so they
  // can't be reordered. The narrower upper end, for example, expects -100 because the raised lower
  // end had just pulled the value there.
  const TStep steps[] = {
      {"a value in the range", [&] { track.SetValue(-15); }, -15, true},
      {"the same value", [&] { track.SetValue(-15); }, -15, false},
      {"above the range", [&] { track.SetValue(1000); }, 200, true},
      {"below the range", [&] { track.SetValue(-1000); }, -200, true},
      {"a range that still holds it", [&] { track.SetMinValue(-300); }, -200, false},
      {"a range that leaves it out", [&] { track.SetMinValue(-100); }, -100, true},
      {"a narrower upper end", [&] { track.SetMaxValue(50); }, -100, false},
      {"a lower end above the upper", [&] { track.SetMinValue(80); }, 80, true},
      {"an upper end below the lower", [&] { track.SetMaxValue(-20); }, -20, true},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.what);
    const size_t before = reported.size();
    step.action();
    EXPECT_EQ(track.Value(), step.value);
    EXPECT_EQ(reported.size(), before + (step.reported ? 1 : 0));
    // An end moved past the other one pushes it along, so the range never turns over. With an
    // upper end of 50, SetMinValue(80) has to raise it; afterwards SetMaxValue(-20) takes the
    // lower end down to -20.
    EXPECT_LE(track.MinValue(), track.MaxValue());
    if (step.reported) {
      EXPECT_EQ(reported.back(), step.value);
    }
  }
  EXPECT_EQ(track.MinValue(), -20);
  EXPECT_EQ(track.MaxValue(), -20);
}

TEST(TrackBarTest, AStepBelowOneOrBeyondTheRangeIsRefused) {
  TTrackBar track;
  track.SetMinValue(0);
  track.SetMaxValue(359);
  track.SetIncrement(5);
  // An increment must lie between 1 and the length of the range. For 0 to 359 this accepts 359 and
  // refuses 360.
  struct TCase {
    int increment;
    bool accepted;
  };
  for (const TCase c : {TCase{0, false}, TCase{-5, false}, TCase{360, false}, TCase{1, true},
                        TCase{359, true}, TCase{5, true}}) {
    SCOPED_TRACE(c.increment);
    if (c.accepted) {
      EXPECT_NO_THROW(track.SetIncrement(c.increment));
      EXPECT_EQ(track.Increment(), c.increment);
    } else {
      // A refused increment throws before anything is stored, so the one set earlier stays in
      // force.
      const int before = track.Increment();
      EXPECT_THROW(track.SetIncrement(c.increment), ETrackBarError);
      EXPECT_EQ(track.Increment(), before);
    }
  }
  // An empty range takes no step at all.
  track.SetMaxValue(0);
  // Shrinking the range is accepted although the increment is still 5; the check comes when an
  // increment is set, and with a length of 0 even 1 is too large.
  EXPECT_THROW(track.SetIncrement(1), ETrackBarError);
}

TEST(TrackBarTest, TheUserMovesTheThumbFromStepToStep) {
  TTrackBar track;
  track.SetMaxValue(359);
  track.SetIncrement(5);
  // The last gap is shorter than the others, from 355 to 359, so its middle is 357, which goes up,
  // while 356 goes back to 355. Positions outside the range, such as -40 and 500, end at the
  // nearest end.
  struct TCase {
    int position;
    int step;
  };
  // Steps are 0, 5, ..., 355 and the upper end; a position halfway goes up.
  for (const TCase c : {TCase{2, 0}, TCase{3, 5}, TCase{-40, 0}, TCase{356, 355}, TCase{357, 359},
                        TCase{358, 359}, TCase{500, 359}, TCase{90, 90}}) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(track.NearestStep(c.position), c.step);
  }

  int changes = 0;
  track.OnChange = [&](TControl&) { ++changes; };
  // 93 lies 2 from 95 and 3 from 90, so the thumb lands on 95.
  track.TrackTo(93);
  EXPECT_EQ(track.Value(), 95);
  track.Step(1);
  EXPECT_EQ(track.Value(), 100);
  track.Step(-3);
  EXPECT_EQ(track.Value(), 85);
  track.Step(100);
  EXPECT_EQ(track.Value(), 359);
  // The upper end is not a multiple of 5, so one step down returns to the last regular step, 355,
  // and not to 354.
  track.Step(-1);
  EXPECT_EQ(track.Value(), 355);
  // One change for each of the five moves: 95, 100, 85, 359 and 355.
  EXPECT_EQ(changes, 5);
  track.TrackTo(356);  // lands where it is: no change
  EXPECT_EQ(changes, 5);

  // Steps count from the lower end, also below zero; a value set by code between two steps
  // goes to the next step the user moves to.
  track.SetMinValue(-200);
  track.SetMaxValue(200);
  track.SetValue(-13);
  // The steps around -13 are -15 and -10. One step up goes to -10 instead of adding 5 to reach -8.
  track.Step(1);
  EXPECT_EQ(track.Value(), -10);
  track.TrackTo(-13);
  EXPECT_EQ(track.Value(), -15);
  track.TrackTo(-12);
  EXPECT_EQ(track.Value(), -10);
}

TEST(SpeedButtonTest, APressLetGoOverTheButtonClicksIt) {
  TSpeedButton button;
  int clicks = 0;
  button.OnClick = [&](TControl& aSender) {
    EXPECT_EQ(&aSender, &button);
    ++clicks;
  };
  struct TCase {
    const char* what;
    std::function<void()> pointer;
    int clicks;
  };
  // A click needs a press that began on the enabled button and a release while the pointer is over
  // it. Leaving only suspends the press: coming back before the release still clicks.
  const TCase cases[] = {
      {"down and up",
       [&] {
         button.MouseDown();
         button.MouseUp();
       },
       1},
      {"down, out, up",
       [&] {
         button.MouseDown();
         button.MouseLeave();
         button.MouseUp();
       },
       0},
      {"down, out, back, up",
       [&] {
         button.MouseDown();
         button.MouseLeave();
         button.MouseEnter();
         button.MouseUp();
       },
       1},
      {"up without down",
       [&] {
         button.MouseEnter();
         button.MouseUp();
       },
       0},
      {"disabled",
       [&] {
         button.SetEnabled(false);
         button.MouseDown();
         button.MouseUp();
         // All cases share the button, so it has to be enabled again for whatever follows.
         button.SetEnabled(true);
       },
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    c.pointer();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button.Pressed());
    // Takes the pointer off the button, so that the next case does not start with the hover state
    // of this one.
    button.MouseLeave();
  }
  button.MouseEnter();
  EXPECT_TRUE(button.Hot());
  button.MouseDown();
  EXPECT_TRUE(button.Pressed());
}

TEST(ButtonTest, ClickRunsOnClick) {
  TButton button;
  EXPECT_EQ(button.Width(), 75);
  EXPECT_EQ(button.Height(), 25);
  int clicks = 0;
  // Clicking with no handler set must do nothing; the count of 1 below comes from the second click
  // alone.
  button.Click();  // nobody listens yet
  button.OnClick = [&](TControl& aSender) {
    EXPECT_EQ(&aSender, &button);
    ++clicks;
  };
  button.Click();
  EXPECT_EQ(clicks, 1);
}

TEST(BitmapTest, PixelsOutsideThePictureAreTransparent) {
  TBitmap bitmap(3, 2, clWhite);
  bitmap.SetPixel(2, 1, clBlack);
  // The columns are 0 to 2, so x = 3 is just past the right edge. The write is dropped and the
  // picture keeps its 3 * 2 = 6 pixels; reading outside gives clFuchsia.
  bitmap.SetPixel(3, 1, clBlack);  // outside: nothing
  EXPECT_EQ(bitmap.Pixel(2, 1), clBlack);
  EXPECT_EQ(bitmap.Pixel(0, 0), clWhite);
  EXPECT_EQ(bitmap.Pixel(-1, 0), clFuchsia);
  EXPECT_EQ(bitmap.Pixels().size(), 6u);
  EXPECT_FALSE(bitmap.Empty());
  EXPECT_TRUE(TBitmap().Empty());
}

}  // namespace
}  // namespace qm::ui
