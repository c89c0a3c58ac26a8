/*
 * Checks the search for parts of a mobile that could touch as it turns, from two sides:
 * FindClearanceProblem called directly on a laid-out design, and the warning that ReadMobileDesign
 * leaves in the design it returns. Designs come as text, are read, then laid out by LayOutDesign,
 * and the search needs both results. A clearance problem does not stop the reading, so the tests
 * look at design.warning and expect no exception.
 */
#include "designs/design_clearance.h"

#include <gtest/gtest.h>

#include <string>

#include "designs/design_reader.h"
#include "designs/design_test_designs.h"

namespace qm::designs {
namespace {

TEST(DesignClearanceTest, TheTestDesignsAreClear) {
  for (const TTestDesign& test : kTestDesigns) {
    const TMobileDesign design = ReadMobileDesign(test.text, "test.mobile");
    EXPECT_EQ(design.warning, "") << test.name;
    EXPECT_FALSE(FindClearanceProblem(design, LayOutDesign(design)).has_value()) << test.name;
  }
}

// Two levels: the top arm holds "big" and the arm "low", which holds "a" and "b".
std::string TwoLevels(float aTopWidth, float aBigSize, float aLowThread, float aLowWidth,
                      float aLowRise, float aSizeA) {
  return "[arm.top]\nthread = 0.2\nwidth = " + std::to_string(aTopWidth) +
         "\nleft = \"big\"\nright = \"low\"\n"
         "[arm.low]\nthread = " +
         std::to_string(aLowThread) + "\nwidth = " + std::to_string(aLowWidth) +
         "\nrise = " + std::to_string(aLowRise) +
         "\nleft = \"a\"\nright = \"b\"\n"
         "[shape.big]\nshape = \"ball\"\nsize = " +
         std::to_string(aBigSize) +
         "\n[shape.a]\nshape = \"disc\"\nsize = " + std::to_string(aSizeA) +
         "\n[shape.b]\nshape = \"ball\"\nsize = 0.02\n";
}

struct TCase {
  const char* what;
  std::string text;
  const char* first;  // empty: clear
  const char* second;
  // The line of the table header of the part named in first, not of the key that causes the
  // problem.
  int line;
};

TEST(DesignClearanceTest, WarnsOnceOfTheFirstTwoPartsThatCanMeet) {
  // In the narrow case the ends are 0.05 apart and the sizes 0.03 and 0.02 add up to just that, so
  // no gap is left.
  const TCase kCases[] = {
      {"clear", TwoLevels(0.5f, 0.04f, 0.1f, 0.25f, 0.01f, 0.03f), "", "", 0},
      {"two shapes on a narrow arm", TwoLevels(0.5f, 0.04f, 0.1f, 0.05f, 0.01f, 0.03f), "a", "b",
       15},
      // The lower arm turning reaches past the half of the top arm's width.
      {"an arm's sweep meets the shape beside it",
       TwoLevels(0.3f, 0.045f, 0.1f, 0.4f, 0.01f, 0.03f), "big", "low", 12},
      {"an arch that reaches the arm above", TwoLevels(0.5f, 0.04f, 0.02f, 0.25f, 0.1f, 0.018f),
       "low", "top", 6},
  };
  for (const TCase& test : kCases) {
    SCOPED_TRACE(test.what);
    const TMobileDesign design = ReadMobileDesign(test.text, "c.mobile");
    const auto problem = FindClearanceProblem(design, LayOutDesign(design));
    if (std::string(test.first).empty()) {
      // The message is evaluated only when the check fails, which is when problem holds a value to
      // dereference.
      EXPECT_FALSE(problem.has_value()) << problem->what;
      EXPECT_EQ(design.warning, "");
      continue;
    }
    // Must be an ASSERT, since the next lines dereference problem.
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->first, test.first);
    EXPECT_EQ(problem->second, test.second);
    // rfind with position 0 can match only at the start, so this tests the prefix, such as
    // "c.mobile:15: warning: ".
    EXPECT_EQ(design.warning.rfind("c.mobile:" + std::to_string(test.line) + ": warning: ", 0), 0u)
        << design.warning;
    // The quotes are part of the search: a bare a would be found in the word "warning" itself.
    EXPECT_NE(design.warning.find(std::string("\"") + test.first + "\""), std::string::npos);
    EXPECT_NE(design.warning.find(std::string("\"") + test.second + "\""), std::string::npos);
  }
}

// The reach is the larger of the two sides, measured from the hanging point. Were hangAt 0.1, the
// sides would give 0.13 and 0.17, and the reach would be 0.17. Thread and rise do not enter into
// it.
TEST(DesignClearanceTest, AnArmReachesAsFarAsItsFarthestShapeTurns) {
  const TMobileDesign design =
      ReadMobileDesign(TwoLevels(0.5f, 0.04f, 0.1f, 0.25f, 0.01f, 0.03f), "c.mobile");
  const TDesignLayout layout = LayOutDesign(design);
  const TDesignArm& top = design.arms[static_cast<size_t>(design.top)];
  const size_t low = static_cast<size_t>(top.right.index);
  const float hangAt = layout.arms[low].hangAt;
  // "a", a disc of 0.03, on the left; "b", a ball of 0.02, on the right.
  EXPECT_FLOAT_EQ(EndReach(design, layout, top.right),
                  std::max(hangAt + 0.03f, 0.25f - hangAt + 0.02f));
}

}  // namespace
}  // namespace qm::designs
