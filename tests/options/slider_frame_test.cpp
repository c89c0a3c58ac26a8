// The sliders of the options window, without windows: the real value against the track's
// integers, the label, the default button, the notifications and the layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/strings.h"
#include "options/slider_frame.h"
#include "options/undo_glyph.h"
#include "platform/number_format.h"
#include "ui/panel.h"

namespace qm::options {
namespace {

// Each test starts with the English number format and leaves the process's as it found it.
class SliderTest : public ::testing::Test {
 protected:
  // The number format belongs to the whole process, so it is saved before it is overwritten.
  // Without a fixed format the expected labels would depend on the locale of the machine.
  void SetUp() override {
    fSaved = platform::FormatSettings();
    platform::FormatSettings() = {".", ","};
    fParent.SetBounds(0, 0, 300, 600);
    fParent.SetBevelOuter(ui::TBevelCut::bvNone);
  }
  // Runs after a failed assertion too, so a test that changes the separators cannot affect the
  // tests after it.
  void TearDown() override { platform::FormatSettings() = fSaved; }

  // A labelled slider on the parent that counts its notifications.
  TfraSliderWithLabel* MakeSlider(float aMin, float aMax, float aInterval, int aDecimals) {
    // The slider is given to fParent, which also owns it. A test may therefore leave it there, or
    // delete it itself when it needs an empty parent for the next case.
    auto* slider = TfraSliderWithLabel::CreateSlider(aMin, aMax, aInterval, aDecimals, &fParent);
    // Connected only after the slider is made, so anything that happens during construction is not
    // recorded. The three lists grow together: the same index in each belongs to the same
    // notification.
    slider->OnChanged = [this](TfraSlider& aSender) {
      fChanged.push_back(&aSender);
      fChangedValues.push_back(aSender.Value());
      // By the time the frame tells, its track and its label show the new value.
      fChangedPositions.push_back(aSender.slSlider->Value());
    };
    return slider;
  }

  ui::TPanel fParent;
  std::vector<TfraSlider*> fChanged;
  std::vector<float> fChangedValues;
  std::vector<int> fChangedPositions;

 private:
  TFormatSettings fSaved;
};

// A slider's settings and the integers its track should have. The scale is 10 to the power of
// decimals, and range, step and position are multiplied by it: for the rotation, 0.05 with two
// decimals is a step of 0.05 * 100 = 5 on a track from -200 to 200.
struct TRangeCase {
  const char* name;
  float min, max, interval;
  int decimals;
  float value;
  float scale;
  int trackMin, trackMax, trackStep, trackPosition;
  const char* label;
};

// The options window's sliders with their defaults, then values outside the range and other
// decimals.
const TRangeCase kRangeCases[] = {
    {"view distance", 0.1f, 4, 0.1f, 1, 0.7f, 10, 1, 40, 1, 7, "0.7"},
    {"focal length", 18, 100, 1, 1, 33, 10, 180, 1000, 10, 330, "33"},
    {"view height", 0, 3, 0.1f, 1, 1.6f, 10, 0, 30, 1, 16, "1.6"},
    {"view angle", 0, 359, 5, 0, 90, 1, 0, 359, 5, 90, "90"},
    {"rotation", -2, 2, 0.05f, 2, 0.1f, 100, -200, 200, 5, 10, "0.1"},
    {"light intensity", 0, 100, 10, 0, 100, 1, 0, 100, 10, 100, "100"},
    {"wind strength", 0.1f, 10, 0.1f, 1, 0.5f, 10, 1, 100, 1, 5, "0.5"},
    {"wind duration", 0, 10, 0.5f, 1, 5, 10, 0, 100, 5, 50, "5"},
    {"wind pause", 0, 60, 1, 0, 15, 1, 0, 60, 1, 15, "15"},
    {"homogeneity", 0, 100, 0.5f, 1, 85, 10, 0, 1000, 5, 850, "85"},
    {"rotation backwards", -2, 2, 0.05f, 2, -1.25f, 100, -200, 200, 5, -125, "-1.25"},
    {"rotation at its end", -2, 2, 0.05f, 2, 2, 100, -200, 200, 5, 200, "2"},
    {"below the range", 0, 359, 5, 0, -5, 1, 0, 359, 5, 0, "-5"},
    {"above the range", 0, 359, 5, 0, 1000, 1, 0, 359, 5, 359, "1,000"},
    {"negative decimals", 0, 1000, 100, -1, 1234.5f, 0.1f, 0, 100, 10, 100, "1,235"},
};

// Sets one value per row and compares the real number, the track and the label. Only the track is
// limited to the range: 1000 on the angle slider puts the track at 359, while the value and the
// label keep 1000.
TEST_F(SliderTest, TheTracksRangeStepAndPositionAreTheRealNumbersScaled) {
  for (const TRangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.name);
    TfraSliderWithLabel* slider = MakeSlider(c.min, c.max, c.interval, c.decimals);
    slider->SetValue(c.value);
    // With decimals of -1 the scale is 0.1, so a range up to 1000 becomes a track up to 100, and
    // 1234.5 scales to 123.45 and stops at that end.
    EXPECT_EQ(slider->Scale(), c.scale);
    EXPECT_EQ(slider->slSlider->MinValue(), c.trackMin);
    EXPECT_EQ(slider->slSlider->MaxValue(), c.trackMax);
    EXPECT_EQ(slider->slSlider->Increment(), c.trackStep);
    EXPECT_EQ(slider->slSlider->Value(), c.trackPosition);
    EXPECT_EQ(slider->Value(), c.value) << "kept as written";
    EXPECT_EQ(slider->lblValue->Caption(), c.label);
    delete slider;
  }
  // Every slider was deleted directly, so this shows that a deleted slider takes itself off its
  // parent.
  EXPECT_EQ(fParent.ControlCount(), 0);
}

// The opposite direction to the test before: the track moves and the value follows as position /
// 100. The slider is moved without a value having been written first.
TEST_F(SliderTest, MovingTheTrackWritesTheValueInUnitsOfTheScale) {
  TfraSliderWithLabel* slider = MakeSlider(-2, 2, 0.05f, 2);
  slider->slSlider->TrackTo(-15);
  EXPECT_EQ(slider->Value(), -0.15f);
  EXPECT_EQ(slider->lblValue->Caption(), "-0.15");
  ASSERT_EQ(fChanged.size(), 1u);
  EXPECT_EQ(fChanged[0], slider);

  // One move of the track with the state expected after it. notifications is the running total,
  // including the one from the first move to -15.
  struct TMove {
    const char* what;
    std::function<void()> move;
    float value;
    const char* label;
    size_t notifications;
  };
  // The moves build on each other, so their order matters. From -15 one step of 5 leads to -10 and
  // three steps back to -25; -13 and -16 both snap to -15, and the second of them changes nothing
  // and so tells nobody; 1000 stops at the end, 200.
  const TMove moves[] = {
      {"a step to the right", [&] { slider->slSlider->Step(1); }, -0.1f, "-0.1", 2},
      {"three steps to the left", [&] { slider->slSlider->Step(-3); }, -0.25f, "-0.25", 3},
      {"to a place between steps", [&] { slider->slSlider->TrackTo(-13); }, -0.15f, "-0.15", 4},
      {"to where it is", [&] { slider->slSlider->TrackTo(-16); }, -0.15f, "-0.15", 4},
      {"to the far right", [&] { slider->slSlider->TrackTo(1000); }, 2, "2", 5},
  };
  for (const TMove& m : moves) {
    SCOPED_TRACE(m.what);
    m.move();
    // An exact comparison: -15 / 100 rounds to the same float as the literal -0.15f, while a value
    // added up from steps of 0.05 could end on a neighbouring one.
    EXPECT_EQ(slider->Value(), m.value);
    EXPECT_EQ(slider->lblValue->Caption(), m.label);
    EXPECT_EQ(fChanged.size(), m.notifications);
  }
  // Six moves were made but only five notified. In each of them the track already stood at its
  // final place, snapped or limited, when the handler read it.
  EXPECT_EQ(fChangedPositions, (std::vector<int>{-15, -10, -25, -15, 200}));
}

// Unlike a move of the track, a write to the value notifies even when nothing changes. The handler
// can therefore rely on being called after every write, including a reset to the value already
// shown.
TEST_F(SliderTest, EveryWriteOfValueRaisesOnChangedOnceEvenWithTheSameValue) {
  TfraSliderWithLabel* slider = MakeSlider(18, 100, 1, 1);
  slider->SetDefaultValue(33);
  EXPECT_TRUE(fChanged.empty()) << "the default value alone tells nobody";
  const std::function<void()> writes[] = {
      [&] { slider->SetValue(33); },
      [&] { slider->SetValue(33); },
      [&] { slider->ResetToDefault(); },
      [&] { slider->cmdDefault->Click(); },
      [&] {
        // A press and a release together are one click, and so must count as one notification, not
        // two.
        slider->cmdDefault->MouseDown();
        slider->cmdDefault->MouseUp();
      },
      [&] { slider->cmdDefaultClick(*slider->cmdDefault); },
  };
  size_t expected = 0;
  for (const auto& write : writes) {
    SCOPED_TRACE(expected);
    write();
    // Raised by one for each write, so both a missing and a doubled notification fail at the write
    // that caused them, with its index in the trace.
    EXPECT_EQ(fChanged.size(), ++expected);
    EXPECT_EQ(slider->Value(), 33);
    EXPECT_EQ(fChangedPositions.back(), 330);
  }

  // The default button brings the default back from elsewhere.
  slider->slSlider->TrackTo(500);
  // One decimal gives a scale of 10, so track position 500 is the value 50.
  EXPECT_EQ(slider->Value(), 50);
  slider->cmdDefault->Click();
  EXPECT_EQ(slider->Value(), 33);
  EXPECT_EQ(slider->lblValue->Caption(), "33");
  EXPECT_EQ(fChangedValues.back(), 33);
  // The two notifications since the loop are the move to 500 and the click that undid it.
  EXPECT_EQ(fChanged.size(), expected + 2);
}

// Changing how a slider is set up is not a change of its value. If these setters notified, filling
// in a window's sliders would look like input from the user.
TEST_F(SliderTest, RangeStepDecimalsAndCaptionNeverRaiseOnChanged) {
  TfraSliderWithLabel* slider = MakeSlider(-2, 2, 0.05f, 2);
  slider->SetValue(1.5f);
  // Drops the notification of the SetValue above, so that the list stays empty through the whole
  // loop.
  fChanged.clear();
  struct TWrite {
    const char* what;
    std::function<void()> write;
    int trackMin, trackMax, trackStep, trackPosition;
    const char* label;
  };
  // Applied one after the other to the same slider, so each row shows the sum of the changes so
  // far. Interval has to come before Decimals: with one decimal the old step of 0.05 would scale
  // to 0.5, truncate to 0 and be refused.
  const TWrite writes[] = {
      {"Min", [&] { slider->SetMin(-1); }, -100, 200, 5, 150, "1.5"},
      // The narrowed range moves the track, not the value.
      {"Max", [&] { slider->SetMax(1); }, -100, 100, 5, 100, "1.5"},
      {"Interval", [&] { slider->SetInterval(0.5f); }, -100, 100, 50, 100, "1.5"},
      {"Decimals", [&] { slider->SetDecimals(1); }, -10, 10, 5, 10, "1.5"},
      {"Caption", [&] { slider->SetCaption("Speed of Rotation"); }, -10, 10, 5, 10, "1.5"},
      {"the caption's property",
       [&] { slider->FindProperty("Caption")->SetText(*slider, "Vitesse de rotation"); }, -10, 10,
       5, 10, "1.5"},
      {"DefaultValue", [&] { slider->SetDefaultValue(0.1f); }, -10, 10, 5, 10, "1.5"},
  };
  for (const TWrite& w : writes) {
    SCOPED_TRACE(w.what);
    w.write();
    EXPECT_TRUE(fChanged.empty());
    // The value stays at 1.5 although the range now ends at 1 and the track stands at its end.
    // Deriving the value from the track again would turn it into 1.
    EXPECT_EQ(slider->Value(), 1.5f);
    EXPECT_EQ(slider->slSlider->MinValue(), w.trackMin);
    EXPECT_EQ(slider->slSlider->MaxValue(), w.trackMax);
    EXPECT_EQ(slider->slSlider->Increment(), w.trackStep);
    EXPECT_EQ(slider->slSlider->Value(), w.trackPosition);
    EXPECT_EQ(slider->lblValue->Caption(), w.label);
  }
  // Writing through the published property has to reach both the frame's own caption and the label
  // that shows it.
  EXPECT_EQ(slider->Caption(), "Vitesse de rotation");
  EXPECT_EQ(slider->lblCaption->Caption(), "Vitesse de rotation");
}

// Creation does not take the value from the range: it stays 0 even where 0 lies below the minimum,
// as with 0.1 here, and only the track moves up to its own minimum of 1.
TEST_F(SliderTest, ANewSliderHoldsZeroUntilItsValueIsWritten) {
  TfraSliderWithLabel* slider = MakeSlider(0.1f, 4, 0.1f, 1);
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(slider->DefaultValue(), 0);
  EXPECT_EQ(slider->slSlider->Value(), 1) << "0 taken into the track's range";
  EXPECT_EQ(slider->lblValue->Caption(), "0");
  EXPECT_EQ(slider->Caption(), "Caption");
  EXPECT_EQ(slider->lblCaption->Caption(), "Caption");
  EXPECT_TRUE(fChanged.empty());
  // Until OnChanged is given, writes tell nobody.
  slider->OnChanged = nullptr;
  // With no handler the write must skip the notification and still update the label.
  slider->SetValue(2);
  EXPECT_EQ(slider->lblValue->Caption(), "2");
}

// Halves are rounded away from zero, 2.5 to 3 and -2.5 to -3, and -0.4 shows as 0 without a sign.
// Negative decimals do not round to tens: 1234.5 with -1 shows 1,235.
TEST_F(SliderTest, ZeroOrFewerDecimalsShowNoDecimalSeparator) {
  struct TCase {
    int decimals;
    float value;
    const char* label;
  };
  for (const TCase c :
       {TCase{0, 2.4f, "2"}, TCase{0, 2.5f, "3"}, TCase{0, -0.4f, "0"}, TCase{0, -2.5f, "-3"},
        TCase{-1, 1234.5f, "1,235"}, TCase{-2, 0.25f, "0"}}) {
    SCOPED_TRACE(c.value);
    // The step of 1000 is large because the scale shrinks with negative decimals: with -2 it is
    // 0.01, which leaves a step of 10. A step of 1 would truncate to 0 and be refused.
    TfraSliderWithLabel* slider = MakeSlider(0, 100000, 1000, c.decimals);
    slider->SetValue(c.value);
    EXPECT_EQ(slider->lblValue->Caption(), c.label);
    EXPECT_EQ(slider->lblValue->Caption().find('.'), std::string::npos);
    delete slider;
  }
}

// The separators are strings and may be longer than one byte, as the no-break space and the Arabic
// signs are in UTF-8. An empty group separator gives plain digits, 1000.
TEST_F(SliderTest, TheLabelFollowsTheProcesssNumberFormat) {
  struct TCase {
    TFormatSettings settings;
    float min, max, interval;
    int decimals;
    float value;
    const char* label;
  };
  const TCase cases[] = {
      {{",", "."}, -2, 2, 0.05f, 2, -1.25f, "-1,25"},
      {{",", "."}, 0, 10000, 1, 0, 1000, "1.000"},
      {{",", "\u00a0"}, 0, 2000000, 1, 1, 1234567.5f, "1\u00a0234\u00a0567,5"},
      {{".", ""}, 0, 10000, 1, 0, 1000, "1000"},
      {{"\u066b", "\u066c"}, 0, 10000, 0.1f, 1, 1000.5f, "1\u066c000\u066b5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Set before the slider is made and its value written, so the label is built with this format
    // from the start. TearDown puts the process's own format back.
    platform::FormatSettings() = c.settings;
    TfraSliderWithLabel* slider = MakeSlider(c.min, c.max, c.interval, c.decimals);
    slider->SetValue(c.value);
    EXPECT_EQ(slider->lblValue->Caption(), c.label);
    delete slider;
  }
}

// The track throws when its step is not at least 1 or does not fit into its range. The exception
// has to reach the caller from construction as well as from the later setters.
TEST_F(SliderTest, AStepTheTrackRefusesRaisesOutOfTheConstructorOrTheSetter) {
  struct TCase {
    const char* what;
    float min, max, interval;
    int decimals;
  };
  // The track's step is the truncation of Interval × 10^Decimals.
  const TCase refused[] = {
      {"a step that truncates to 0", 0, 1, 0.05f, 1},
      {"a negative step", 0, 10, -1, 0},
      {"a step beyond the range", 0, 1, 2, 0},
      {"an empty range", 5, 5, 1, 0},
  };
  for (const TCase& c : refused) {
    SCOPED_TRACE(c.what);
    // Both kinds of slider are tried, as the labelled one adds parts of its own to the frame.
    // Neither may leave a half-built frame on the parent.
    EXPECT_THROW(TfraSliderWithLabel::CreateSlider(c.min, c.max, c.interval, c.decimals, &fParent),
                 ui::ETrackBarError);
    EXPECT_THROW(TfraSlider::CreateSlider(c.min, c.max, c.interval, c.decimals, &fParent),
                 ui::ETrackBarError);
    EXPECT_EQ(fParent.ControlCount(), 0) << "the refused slider is gone";
  }

  // The calls that follow depend on each other, because a setter keeps its new value even when it
  // throws. The slider is usable again only once interval and decimals together give a valid step,
  // here 0.05 * 100 = 5.
  TfraSliderWithLabel* slider = MakeSlider(-2, 2, 0.05f, 2);
  EXPECT_THROW(slider->SetDecimals(0), ui::ETrackBarError);  // 0.05 × 1 truncates to 0
  EXPECT_THROW(slider->SetInterval(5), ui::ETrackBarError);  // 5 is beyond 4
  EXPECT_EQ(slider->Interval(), 5) << "the field is stored before the track refuses";
  EXPECT_THROW(slider->SetInterval(0.05f), ui::ETrackBarError);  // still no decimals
  EXPECT_NO_THROW(slider->SetDecimals(2));
  // The frame still takes the user's moves after a refusal.
  slider->slSlider->TrackTo(-15);
  // The value -0.15 shows that the scale is back at 100 along with the decimals.
  EXPECT_EQ(slider->Value(), -0.15f);
  // The only notification is from the move; neither the refused nor the accepted setters raised
  // one.
  EXPECT_EQ(fChanged.size(), 1u);
}

TEST_F(SliderTest, SlidersStackFromTheTopInTheOrderTheyAreMade) {
  std::vector<TfraSlider*> sliders;
  sliders.push_back(MakeSlider(0.1f, 4, 0.1f, 1));
  // A plain slider among labelled ones, to show that both kinds have the same height and stack
  // together.
  sliders.push_back(TfraSlider::CreateSlider(18, 100, 1, 1, &fParent));
  sliders.push_back(MakeSlider(0, 3, 0.1f, 1));
  sliders.push_back(MakeSlider(0, 359, 5, 0));
  ASSERT_EQ(fParent.ControlCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fParent.Controls(i), sliders[static_cast<size_t>(i)]);
    EXPECT_EQ(sliders[static_cast<size_t>(i)]->Top(), 48 * i);
    EXPECT_EQ(sliders[static_cast<size_t>(i)]->Left(), 0);
    EXPECT_EQ(sliders[static_cast<size_t>(i)]->Width(), 300);
    EXPECT_EQ(sliders[static_cast<size_t>(i)]->Height(), 48);
    EXPECT_EQ(sliders[static_cast<size_t>(i)]->Align(), ui::TAlign::alTop);
    // No owner, but owned by the parent: the parent frees the slider, and a caller that deletes it
    // earlier is allowed to, as below.
    EXPECT_EQ(sliders[static_cast<size_t>(i)]->Owner(), nullptr);
    EXPECT_TRUE(sliders[static_cast<size_t>(i)]->OwnedByParent());
  }
  // The sliders below have to close the gap. The pointer in sliders[1] is no longer valid from
  // here on, so only the others are used.
  delete sliders[1];
  EXPECT_EQ(fParent.ControlCount(), 3);
  EXPECT_EQ(sliders[2]->Top(), 48);
  EXPECT_EQ(sliders[3]->Top(), 96);
  // A wider parent widens them all.
  fParent.SetBounds(0, 0, 400, 600);
  EXPECT_EQ(sliders[3]->Width(), 400);
  // What the track keeps of 400: less 35 for the value's panel, 2 of border on either side and 25
  // for the default button, which is 336.
  EXPECT_EQ(sliders[3]->slSlider->Width(), 400 - 35 - 2 * 2 - 25);
}

TEST_F(SliderTest, TheFramesPartsLieWhereTheDesignPutsThem) {
  // Without a parent a slider keeps its designed width, and is its maker's to free.
  std::unique_ptr<TfraSlider> plain(TfraSlider::CreateSlider(0, 359, 5, 0, nullptr));
  // Made without a parent, so nothing else frees it and the smart pointer has to.
  std::unique_ptr<TfraSliderWithLabel> labelled(
      TfraSliderWithLabel::CreateSlider(0, 359, 5, 0, nullptr));
  EXPECT_FALSE(plain->OwnedByParent());
  EXPECT_EQ(plain->ClassName(), "TfraSlider");
  EXPECT_EQ(labelled->ClassName(), "TfraSliderWithLabel");

  struct TPlace {
    const char* name;
    const ui::TControl* control;
    int formLeft, formTop, width, height;
  };
  // Positions are counted from the frame's own corner. The track takes what is left of its panel:
  // 280 - 2 * 2 - 25 = 251 in the plain frame and 249 - 2 * 2 - 25 = 220 in the labelled one,
  // whose value panel of 35 makes up the 284.
  const TPlace places[] = {
      {"plain", plain.get(), 0, 0, 280, 48},
      {"plain Panel2", plain->Panel2, 0, 0, 280, 48},
      {"plain lblCaption", plain->lblCaption, 2, 2, 276, 15},
      {"plain cmdDefault", plain->cmdDefault, 2, 17, 25, 29},
      {"plain slSlider", plain->slSlider, 27, 17, 251, 29},
      {"labelled", labelled.get(), 0, 0, 284, 48},
      {"labelled Panel2", labelled->Panel2, 0, 0, 249, 48},
      {"labelled lblCaption", labelled->lblCaption, 2, 2, 245, 15},
      {"labelled cmdDefault", labelled->cmdDefault, 2, 17, 25, 29},
      {"labelled slSlider", labelled->slSlider, 27, 17, 220, 29},
      {"labelled Panel1", labelled->Panel1, 249, 0, 35, 48},
      {"labelled lblValue", labelled->lblValue, 253, 24, 45, 21},
  };
  for (const TPlace& place : places) {
    SCOPED_TRACE(place.name);
    EXPECT_EQ(place.control->FormLeft(), place.formLeft);
    EXPECT_EQ(place.control->FormTop(), place.formTop);
    EXPECT_EQ(place.control->Width(), place.width);
    EXPECT_EQ(place.control->Height(), place.height);
  }

  // The parts are the frame's, under their names.
  for (const char* name :
       {"Panel2", "lblCaption", "cmdDefault", "slSlider", "Panel1", "lblValue"}) {
    SCOPED_TRACE(name);
    // Each part is found under its name and belongs to the frame, not to the panel it lies on.
    const ui::TComponent* part = labelled->FindComponent(name);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Owner(), labelled.get());
  }
  EXPECT_EQ(plain->FindComponent("Panel1"), nullptr);
  EXPECT_EQ(labelled->Panel2->BorderWidth(), 2);
  EXPECT_EQ(labelled->Panel2->BevelOuter(), ui::TBevelCut::bvNone);
  EXPECT_EQ(labelled->Panel2->Caption(), " ");
  EXPECT_EQ(labelled->Panel1->BevelOuter(), ui::TBevelCut::bvNone);
  EXPECT_EQ(labelled->Panel1->Caption(), " ");
  EXPECT_TRUE(labelled->cmdDefault->Flat());

  // The plain default button has a caption, the labelled one the undo sign.
  EXPECT_EQ(plain->cmdDefault->Caption(), ">|<");
  EXPECT_TRUE(plain->cmdDefault->Glyph()->Empty());
  EXPECT_EQ(labelled->cmdDefault->Caption(), "");
  // Compared pixel by pixel, since the button's glyph and the one returned here need not be the
  // same object.
  EXPECT_EQ(labelled->cmdDefault->Glyph()->Pixels(), UndoGlyph().Pixels());
}

// The places after the point are optional digits, which is why 33 with one decimal shows as 33 and
// 0.1 with two as 0.1. Zero and negative decimals share the format without a point.
TEST(SliderValueFormatTest, HasOnePlacePerDecimal) {
  EXPECT_EQ(SliderValueFormat(0), "#,###,##0");
  EXPECT_EQ(SliderValueFormat(-3), "#,###,##0");
  EXPECT_EQ(SliderValueFormat(1), "#,###,##0.#");
  EXPECT_EQ(SliderValueFormat(2), "#,###,##0.##");
}

}  // namespace
}  // namespace qm::options
