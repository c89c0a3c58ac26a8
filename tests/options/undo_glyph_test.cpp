// The undo sign of the sliders' default buttons.

#include "options/undo_glyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/color.h"
#include "ui/bitmap.h"

namespace qm::options {
namespace {

// The picture is checked by its colours, how much is drawn and how far each half reaches, so small
// changes of shape still pass.
TEST(UndoGlyphTest, AnOrangeArrowPointsLeftAtTheTopAndBendsBackOnTheRight) {
  const ui::TBitmap glyph = UndoGlyph();
  ASSERT_EQ(glyph.Width(), 16);
  ASSERT_EQ(glyph.Height(), 16);
  EXPECT_TRUE(glyph.Transparent);
  EXPECT_EQ(glyph.TransparentColor, ui::clFuchsia);
  // Besides the corners, the point (8, 9) inside the bend must stay ground, so a filled blob
  // fails.
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}, std::pair{8, 9}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(glyph.Pixel(x, y), ui::clFuchsia) << "the ground shows through";
  }
  int drawn = 0;
  // Both start values lie outside 0 to 15, so a half with nothing drawn fails below: 16 is not at
  // most 1, and -1 is not at least 13.
  int leftmostInTopHalf = 16;
  int rightmostInBottomHalf = -1;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const TColor color = glyph.Pixel(x, y);
      if (color == ui::clFuchsia) {
        continue;
      }
      ++drawn;
      // Orange or its darker rim: much red, some green, little blue.
      EXPECT_GT(RedOf(color), GreenOf(color));
      EXPECT_GT(GreenOf(color), BlueOf(color));
      EXPECT_LT(BlueOf(color), 64);
      if (y < 8) {
        leftmostInTopHalf = std::min(leftmostInTopHalf, x);
      } else {
        rightmostInBottomHalf = std::max(rightmostInBottomHalf, x);
      }
    }
  }
  // Of the 256 pixels, 61 to 159 may be drawn.
  EXPECT_GT(drawn, 60);
  EXPECT_LT(drawn, 160);
  EXPECT_LE(leftmostInTopHalf, 1) << "the head reaches the left edge";
  EXPECT_GE(rightmostInBottomHalf, 13) << "the bend reaches round the right";
}

}  // namespace
}  // namespace qm::options
