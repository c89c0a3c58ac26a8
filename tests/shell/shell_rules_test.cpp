/*
 * Checks the rules that decide when a pointer move ends the saver and where its frames lie, and
 * then two string helpers. Most tests are tables: a loop runs one function over the rows and
 * compares the result with what the row expects. The pointer tests go from a single comparison of
 * two positions to TPointerRest, which carries the resting place from one event to the next. The
 * frame tests describe desktops in screen coordinates and expect frames counted from the desktop's
 * top left corner.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/strings.h"
#include "shell/saver_rules.h"

namespace qm::shell {
namespace {

struct TMoveCase {
  int lastX;
  int lastY;
  int x;
  int y;
  bool ends;
};

TEST(SaverRulesTest, OnlyAMoveOfMoreThanTenPixelsFromAKnownPositionEndsTheSaver) {
  // The axes are judged separately: (110, 110) lies about 14 pixels from (100, 100) but 10 on
  // either axis, so it does not end the saver, while 11 on one axis does. A last coordinate of 0
  // or less on either axis counts as no known position, and then even a jump of 500 pixels ends
  // nothing; 1 is the smallest that counts.
  const TMoveCase cases[] = {
      {100, 100, 110, 110, false}, {100, 100, 90, 90, false},   {100, 100, 111, 100, true},
      {100, 100, 100, 89, true},   {100, 100, 89, 100, true},   {100, 100, 100, 111, true},
      {0, 0, 500, 500, false},     {0, 100, 500, 100, false},   {100, 0, 100, 500, false},
      {1, 1, 12, 1, true},         {100, 100, 100, 100, false}, {-5, 100, 100, 100, false},
  };
  for (const TMoveCase& c : cases) {
    EXPECT_EQ(MoveEndsSaver(c.lastX, c.lastY, c.x, c.y), c.ends)
        << "(" << c.lastX << ", " << c.lastY << ") -> (" << c.x << ", " << c.y << ")";
  }
}

// A path of the pointer: where it starts, then steps of (dx, dy) one event each; the index of
// the event that ends the saver (counting the start as 0), or -1 when none does.
struct TPathCase {
  const char* what;
  int x;
  int y;
  int steps;
  int dx;
  int dy;
  int endsAt;
};

TEST(SaverRulesTest, MovesAreMeasuredFromWhereThePointerRested) {
  // Event 0 is the start, which is merely recorded. With steps of 5 from x = 100, events 1 and 2
  // reach 105 and 110, still within ten, and event 3 at 115 ends the saver. From the left edge the
  // first place recorded is x = 4 at event 1; 8 and 12 stay within ten of it, and 16 at event 4 is
  // 12 away.
  const TPathCase cases[] = {
      {"40 steps of 5 pixels", 100, 100, 40, 5, 0, 3},
      {"100 steps of (8, 3) pixels", 100, 100, 100, 8, 3, 2},
      {"steps of 5 pixels up and left", 500, 500, 40, -5, -5, 3},
      {"steps of 1 pixel", 100, 100, 40, 1, 1, 11},
      {"a jump of 11 pixels", 100, 100, 1, 11, 0, 1},
      {"a jump of (10, 10) pixels", 100, 100, 1, 10, 10, -1},
      {"no move", 100, 100, 20, 0, 0, -1},
      // On the left edge nothing is recorded, so each step records its own place until one
      // lies off the edge.
      {"from the left edge", 0, 100, 5, 4, 0, 4},
  };
  for (const TPathCase& c : cases) {
    // A new object for each row, so that a start is not measured against the resting place of the
    // row before.
    TPointerRest rest;
    int endsAt = -1;
    // The start is an event too, so a path has steps + 1 of them.
    for (int i = 0; i <= c.steps && endsAt < 0; ++i) {
      if (rest.MoveEnds(c.x + i * c.dx, c.y + i * c.dy)) {
        endsAt = i;
      }
    }
    EXPECT_EQ(endsAt, c.endsAt) << c.what;
  }
}

TEST(SaverRulesTest, MovesWithinTheToleranceOfTheRestingPlaceLeaveItRecorded) {
  // Back and forth within ten pixels, however often, then eleven pixels from the start.
  TPointerRest rest;
  EXPECT_FALSE(rest.MoveEnds(100, 100));
  // Neighbouring events lie 20 pixels apart in x, so the loop passes only if each is measured from
  // (100, 100) and not from the event before it.
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(rest.MoveEnds(i % 2 == 0 ? 110 : 90, i % 3 == 0 ? 110 : 95));
  }
  EXPECT_TRUE(rest.MoveEnds(100, 111));
}

TEST(SaverRulesTest, ADesktopIsTheSameOnlyWithTheSameBoundsAndMonitorsInOrder) {
  const platform::TDesktop pair{{0, 0, 1824, 768},
                                {{{0, 0, 1024, 768}, true}, {{1024, 0, 800, 600}, false}}};
  // This variant and the next three keep the bounds of pair, so the monitor list alone must tell
  // them apart.
  platform::TDesktop swapped = pair;
  std::swap(swapped.Monitors[0], swapped.Monitors[1]);
  platform::TDesktop onePrimary = pair;
  onePrimary.Monitors.pop_back();
  platform::TDesktop smaller = pair;
  smaller.Monitors[1].Bounds.Height = 480;
  platform::TDesktop otherPrimary = pair;
  otherPrimary.Monitors[0].Primary = false;
  platform::TDesktop single{{0, 0, 1024, 768}, {{{0, 0, 1024, 768}, true}}};
  EXPECT_TRUE(SameDesktop(pair, pair));
  // Both orders are tried because the list of onePrimary is the beginning of pair's: a comparison
  // that walked just the first argument's monitors would take the two for equal.
  for (const platform::TDesktop* other :
       {&swapped, &onePrimary, &smaller, &otherPrimary, &single}) {
    EXPECT_FALSE(SameDesktop(pair, *other));
    EXPECT_FALSE(SameDesktop(*other, pair));
  }
}

TEST(SaverRulesTest, ThePictureFillsThePrimaryMonitorUnlessAChosenModeKeepsTheDisplay) {
  // A true first argument fills the monitor even with a positive second one. With false, the
  // second must be above 0 to keep the display, so 0 and -1 both fill.
  EXPECT_TRUE(FillsPrimaryMonitor(true, 3));
  EXPECT_TRUE(FillsPrimaryMonitor(false, 0));
  EXPECT_TRUE(FillsPrimaryMonitor(false, -1));
  EXPECT_FALSE(FillsPrimaryMonitor(false, 1));
}

TEST(SaverRulesTest, TheChosenModeIsCentredOnThePrimaryMonitorWithinTheDesktop) {
  using platform::TScreenRect;
  platform::TDesktop single{{0, 0, 1920, 1080}, {{{0, 0, 1920, 1080}, true}}};
  auto equal = [](const TScreenRect& a, const TScreenRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
  };
  EXPECT_TRUE(equal(SaverFrameBounds(single, std::nullopt), {0, 0, 1920, 1080}));
  // The margins are half the difference on each axis: (1920 - 800) / 2 = 560 and (1080 - 600) / 2
  // = 240.
  EXPECT_TRUE(equal(SaverFrameBounds(single, TScreenRect{0, 0, 800, 600}), {560, 240, 800, 600}));
  // An odd difference (1121 pixels) is halved toward zero.
  platform::TDesktop odd{{0, 0, 1921, 1081}, {{{0, 0, 1921, 1081}, true}}};
  EXPECT_TRUE(equal(SaverFrameBounds(odd, TScreenRect{0, 0, 800, 600}), {560, 240, 800, 600}));
  // A mode larger than the monitor hangs over it evenly on both sides (toward zero as well).
  EXPECT_TRUE(
      equal(SaverFrameBounds(single, TScreenRect{0, 0, 2561, 1440}), {-320, -180, 2561, 1440}));

  // The primary monitor right of a secondary one: the desktop starts at the secondary's left.
  platform::TDesktop pair{{-1280, -200, 3200, 1280},
                          {{{-1280, -200, 1280, 1024}, false}, {{0, 0, 1920, 1080}, true}}};
  // The desktop's origin is taken off the primary's: 0 - (-1280) = 1280 and 0 - (-200) = 200.
  // Centring then adds (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156.
  EXPECT_TRUE(equal(SaverFrameBounds(pair, std::nullopt), {1280, 200, 1920, 1080}));
  EXPECT_TRUE(equal(SaverFrameBounds(pair, TScreenRect{0, 0, 1024, 768}),
                    {1280 + 448, 200 + 156, 1024, 768}));

  // With no monitor marked as primary there is still a frame to show the picture in.
  platform::TDesktop none{{0, 0, 800, 600}, {{{0, 0, 800, 600}, false}}};
  EXPECT_TRUE(equal(SaverFrameBounds(none, std::nullopt), {0, 0, 800, 600}));
}

TEST(SaverRulesTest, EveryMonitorGetsAFrameOfItsOwnWithinTheDesktop) {
  using platform::TScreenRect;
  using TRects = std::vector<std::array<int, 4>>;
  auto rects = [](const std::vector<TScreenRect>& aFrames) {
    TRects result;
    for (const TScreenRect& r : aFrames) {
      result.push_back({r.Left, r.Top, r.Width, r.Height});
    }
    return result;
  };
  // The last two fields are the frames expected with the second argument false and true. Frames
  // follow the order of the monitor list, so the monitor above the primary comes first, at -900 -
  // (-900) = 0, and the primary second, at 0 - (-900) = 900. A chosen mode of 640 by 480 puts the
  // primary's frame at (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144 and leaves the other
  // monitor's frame whole.
  const struct {
    const char* name;
    platform::TDesktop desktop;
    std::optional<TScreenRect> chosen;
    TRects primaryOnly;
    TRects every;
  } cases[] = {
      {"a second monitor right of the primary, smaller",
       {{0, 0, 1824, 768}, {{{0, 0, 1024, 768}, true}, {{1024, 0, 800, 600}, false}}},
       std::nullopt,
       {{0, 0, 1024, 768}},
       {{0, 0, 1024, 768}, {1024, 0, 800, 600}}},
      {"a monitor left of the primary: negative coordinates",
       {{-1280, 0, 3200, 1080}, {{{0, 0, 1920, 1080}, true}, {{-1280, 0, 1280, 1024}, false}}},
       std::nullopt,
       {{1280, 0, 1920, 1080}},
       {{1280, 0, 1920, 1080}, {0, 0, 1280, 1024}}},
      {"a monitor above the primary, and a third one right of it",
       {{0, -900, 3040, 1980},
        {{{0, -900, 1440, 900}, false}, {{0, 0, 1920, 1080}, true}, {{1920, 0, 1120, 700}, false}}},
       std::nullopt,
       {{0, 900, 1920, 1080}},
       {{0, 0, 1440, 900}, {0, 900, 1920, 1080}, {1920, 900, 1120, 700}}},
      {"a chosen display mode is centred on the primary monitor alone",
       {{0, 0, 1824, 768}, {{{0, 0, 1024, 768}, true}, {{1024, 0, 800, 600}, false}}},
       TScreenRect{0, 0, 640, 480},
       {{192, 144, 640, 480}},
       {{192, 144, 640, 480}, {1024, 0, 800, 600}}},
      {"no monitor list: the whole form",
       {{0, 0, 800, 600}, {}},
       std::nullopt,
       {{0, 0, 800, 600}},
       {{0, 0, 800, 600}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rects(SaverFramesBounds(c.desktop, false, c.chosen)), c.primaryOnly);
    EXPECT_EQ(rects(SaverFramesBounds(c.desktop, true, c.chosen)), c.every);
  }
}

TEST(SaverRulesTest, AWindowSeesTheMonitorsThatReachIntoItCutToIt) {
  using platform::TScreenRect;
  // The primary monitor left, a smaller one right of it, a third one below the second.
  const platform::TDesktop desktop{
      {0, 0, 1824, 1368},
      {{{0, 0, 1024, 768}, true}, {{1024, 0, 800, 600}, false}, {{1024, 600, 800, 768}, false}}};
  // The pieces keep their screen coordinates and do not count from the area. An area from 900 to
  // 1200 across meets the first monitor for 1024 - 900 = 124 pixels and the second for 1200 - 1024
  // = 176. A monitor that merely touches the area gets no entry: the second monitor's own area
  // borders on both others and yields one piece.
  const struct {
    const char* name;
    TScreenRect area;
    std::vector<std::array<int, 5>> monitors;  // left, top, width, height, primary
  } cases[] = {
      {"the whole screen",
       {0, 0, 1824, 1368},
       {{0, 0, 1024, 768, 1}, {1024, 0, 800, 600, 0}, {1024, 600, 800, 768, 0}}},
      {"the second monitor alone", {1024, 0, 800, 600}, {{1024, 0, 800, 600, 0}}},
      {"across the edge of the first two",
       {900, 100, 300, 300},
       {{900, 100, 124, 300, 1}, {1024, 100, 176, 300, 0}}},
      {"off every monitor", {0, 800, 500, 300}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::TDesktop within = DesktopWithin(desktop, c.area);
    EXPECT_EQ(within.Bounds.Left, c.area.Left);
    EXPECT_EQ(within.Bounds.Width, c.area.Width);
    std::vector<std::array<int, 5>> monitors;
    for (const platform::TMonitor& m : within.Monitors) {
      monitors.push_back(
          {m.Bounds.Left, m.Bounds.Top, m.Bounds.Width, m.Bounds.Height, m.Primary ? 1 : 0});
    }
    EXPECT_EQ(monitors, c.monitors);
  }
}

TEST(StringsTest, EndSentenceAddsAFullStopOnlyWhereNoneEndsTheText) {
  // The last character decides: "a.b" has a full stop inside and still gets one, and the empty
  // text becomes a lone full stop.
  const std::pair<const char*, const char*> cases[] = {{"File not found", "File not found."},
                                                       {"File not found.", "File not found."},
                                                       {"Really?", "Really?"},
                                                       {"Stop!", "Stop!"},
                                                       {"", "."},
                                                       {"a.b", "a.b."}};
  for (const auto& [text, sentence] : cases) {
    EXPECT_EQ(EndSentence(text), sentence) << text;
  }
}

TEST(StringsTest, StrToInt64TakesOnlyADecimalNumber) {
  EXPECT_EQ(StrToInt64("0"), 0);
  EXPECT_EQ(StrToInt64("+42"), 42);
  EXPECT_EQ(StrToInt64("-42"), -42);
  // This value needs more than 32 signed bits, so it shows that the result is not narrowed on the
  // way.
  EXPECT_EQ(StrToInt64("4294967295"), 4294967295LL);
  // The twenty nines exceed the 64-bit range, which ends at 9223372036854775807, so an overflow
  // throws as bad text does.
  for (const char* bad :
       {"", "+", "-", "x1", "1x", "0x10", " 1", "1 ", "+-1", "99999999999999999999"}) {
    EXPECT_THROW(StrToInt64(bad), EConvertError) << bad;
  }
}

}  // namespace
}  // namespace qm::shell
