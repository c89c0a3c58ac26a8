#include "designs/design_generator.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "designs/design_clearance.h"
#include "designs/design_layout.h"
#include "designs/design_reader.h"
#include "designs/design_writer.h"

namespace qm::designs {
namespace {

// The moment about an arm's hanging point of everything below it, from the layout's points
// and the design's masses, walking the tree anew.
float MomentBelow(const TMobileDesign& aDesign, const TDesignLayout& aLayout, int aArm, float aAxis,
                  float& aMass) {
  const TDesignArm& arm = aDesign.arms[static_cast<size_t>(aArm)];
  const TPlacedArm& placed = aLayout.arms[static_cast<size_t>(aArm)];
  float moment = arm.mass * (placed.origin.x - aAxis);
  aMass += arm.mass;
  for (const TDesignEnd& end : {arm.left, arm.right}) {
    if (end.isArm) {
      const TPlacedArm& below = aLayout.arms[static_cast<size_t>(end.index)];
      const float thread = ThreadMass(below.threadTop.y - below.anchor.y);
      moment += thread * (below.threadTop.x - aAxis);
      aMass += thread;
      moment += MomentBelow(aDesign, aLayout, end.index, aAxis, aMass);
    } else {
      const TDesignShape& shape = aDesign.shapes[static_cast<size_t>(end.index)];
      moment += shape.mass * (aLayout.shapes[static_cast<size_t>(end.index)].centre.x - aAxis);
      aMass += shape.mass;
    }
  }
  return moment;
}

int Depth(const TMobileDesign& aDesign, int aArm) {
  const TDesignArm& arm = aDesign.arms[static_cast<size_t>(aArm)];
  int depth = 1;
  for (const TDesignEnd& end : {arm.left, arm.right}) {
    if (end.isArm) {
      depth = std::max(depth, 1 + Depth(aDesign, end.index));
    }
  }
  return depth;
}

// The worst of every shape's place in the default view: how far above or below the camera's
// height it can be seen, as a fraction of the view's half height at kViewSlope, with the
// shape swung towards the camera as far as the arms above it let it (the horizontal distances
// from each arm's anchor to the end it hangs from, added up from the top, and its own reach).
float WorstViewFraction(const TMobileDesign& aDesign, const TDesignLayout& aLayout) {
  // The arm and end each arm and shape hangs from.
  std::vector<std::pair<int, float>> armAbove(aDesign.arms.size(), {-1, 0.0f});
  std::vector<std::pair<int, float>> shapeAbove(aDesign.shapes.size(), {-1, 0.0f});
  for (size_t a = 0; a < aDesign.arms.size(); ++a) {
    const TPlacedArm& placed = aLayout.arms[a];
    for (int side = 0; side < 2; ++side) {
      const TDesignEnd& end = side == 0 ? aDesign.arms[a].left : aDesign.arms[a].right;
      const float endX = placed.origin.x + (side == 0 ? 0.0f : aDesign.arms[a].width);
      auto& above = end.isArm ? armAbove[static_cast<size_t>(end.index)]
                              : shapeAbove[static_cast<size_t>(end.index)];
      above = {static_cast<int>(a), std::fabs(endX - placed.anchor.x)};
    }
  }
  auto outOf = [&](std::pair<int, float> aAbove) {
    float out = 0;
    while (aAbove.first >= 0) {
      out += aAbove.second;
      aAbove = armAbove[static_cast<size_t>(aAbove.first)];
    }
    return out;
  };
  float worst = 0;
  for (size_t i = 0; i < aDesign.shapes.size(); ++i) {
    const float out = outOf(shapeAbove[i]) + ShapeReach(aDesign.shapes[i]);
    const TPlacedShape& placed = aLayout.shapes[i];
    for (float y : {placed.joint.y, placed.centre.y - ShapeDrop(aDesign.shapes[i])}) {
      worst =
          std::max(worst, std::fabs(y + kViewCameraDrop) / (kViewSlope * (kViewDistance - out)));
    }
  }
  return worst;
}

TEST(DesignGeneratorTest, EveryDesignOfTenThousandSeedsIsBalancedClearAndBounded) {
  std::set<int> levels;
  std::set<size_t> shapes;
  for (std::uint32_t seed = 1; seed <= 10000; ++seed) {
    const TMobileDesign design = GenerateDesign(seed);
    const TDesignLayout layout = LayOutDesign(design);
    SCOPED_TRACE(seed);
    const int depth = Depth(design, design.top);
    ASSERT_GE(depth, kMinGeneratedLevels);
    ASSERT_LE(depth, kMaxGeneratedLevels);
    ASSERT_GE(design.shapes.size(), static_cast<size_t>(kMinGeneratedShapes));
    ASSERT_LE(design.shapes.size(), static_cast<size_t>(kMaxGeneratedShapes));
    ASSERT_LE(ConstraintRows(design), kPellarConstraintRows);
    ASSERT_LE(BodyCount(design), 2 * (kMaxGeneratedShapes - 1) + kMaxGeneratedShapes);
    ASSERT_GE(-layout.bottom, kMinGeneratedDepth);
    ASSERT_LE(-layout.bottom, kMaxGeneratedDepth);
    ASSERT_LE(EndReach(design, layout, TDesignEnd{true, design.top}), kMaxGeneratedReach);
    ASSERT_LE(WorstViewFraction(design, layout), 1.0f);
    // The top thread no longer than it needs to be: 5 mm shorter, the mobile would leave the
    // view or not reach its least depth.
    const float thread = design.arms[static_cast<size_t>(design.top)].thread;
    if (thread - 0.005f >= kMinThread) {
      TMobileDesign shorter = design;
      shorter.arms[static_cast<size_t>(design.top)].thread = thread - 0.005f;
      const TDesignLayout raised = LayOutDesign(shorter);
      ASSERT_TRUE(!FitsDefaultView(shorter, raised) || -raised.bottom < kMinGeneratedDepth)
          << "top thread " << thread;
    }
    // Bold shapes, not dots on long arms: the largest as wide as half the shortest arm or more.
    float largest = 0;
    float shortest = kMaxArmWidth;
    for (const TDesignShape& shape : design.shapes) {
      largest = std::max(largest, 2 * shape.size);
    }
    for (const TDesignArm& arm : design.arms) {
      shortest = std::min(shortest, arm.width);
    }
    ASSERT_GE(largest, 0.5f * shortest);
    const auto problem = FindClearanceProblem(design, layout);
    ASSERT_FALSE(problem.has_value()) << problem->what;
    for (size_t i = 0; i < design.arms.size(); ++i) {
      float mass = 0;
      const float moment =
          MomentBelow(design, layout, static_cast<int>(i), layout.arms[i].anchor.x, mass);
      ASSERT_LT(std::fabs(moment), 1e-5f * mass * design.arms[i].width) << design.arms[i].name;
    }
    for (const TDesignShape& shape : design.shapes) {
      ASSERT_GE(shape.mass, kMinPartMass);
      ASSERT_GE(shape.size, kMinShapeSize);
      ASSERT_LE(shape.size, kMaxShapeSize);
    }
    // Every value within what a design file may hold: the file written reads back.
    ASSERT_NO_THROW(ReadMobileDesign(WriteMobileDesign(design), "generated.mobile"));
    levels.insert(depth);
    shapes.insert(design.shapes.size());
  }
  // Every number of levels and shapes the bounds allow comes up.
  EXPECT_EQ(levels.size(), static_cast<size_t>(kMaxGeneratedLevels - kMinGeneratedLevels + 1));
  EXPECT_EQ(shapes.size(), static_cast<size_t>(kMaxGeneratedShapes - kMinGeneratedShapes + 1));
}

class TDesignHash {
 public:
  void Add(const void* aData, size_t aSize) {
    const auto* bytes = static_cast<const unsigned char*>(aData);
    for (size_t i = 0; i < aSize; ++i) {
      fHash = (fHash ^ bytes[i]) * 1099511628211u;
    }
  }
  void Add(float aValue) { Add(&aValue, sizeof aValue); }
  void Add(int aValue) { Add(&aValue, sizeof aValue); }
  std::uint64_t Value() const { return fHash; }

 private:
  std::uint64_t fHash = 14695981039346656037u;
};

// The hash on record of the designs of seeds 1 to 200, made by this test; the same on Linux
// and under Wine. After a change meant to alter the generator, take the new value from the
// failure's message.
constexpr std::uint64_t kRecordedHash = 0x835e6a6913f8ae9cu;

TEST(DesignGeneratorTest, TheSameSeedGivesTheSameDesignOnEverySystem) {
  TDesignHash hash;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    const TMobileDesign design = GenerateDesign(seed);
    EXPECT_EQ(design.name, GenerateDesign(seed).name);
    hash.Add(design.name.data(), design.name.size());
    for (const TDesignArm& arm : design.arms) {
      hash.Add(static_cast<int>(arm.kind));
      for (float value : {arm.thread, arm.width, arm.rise, arm.mass}) {
        hash.Add(value);
      }
      hash.Add(static_cast<int>(arm.color));
      hash.Add(arm.left.index * 2 + (arm.left.isArm ? 1 : 0));
      hash.Add(arm.right.index * 2 + (arm.right.isArm ? 1 : 0));
    }
    for (const TDesignShape& shape : design.shapes) {
      hash.Add(static_cast<int>(shape.kind));
      for (float value : {shape.size, shape.mass, shape.airResistance}) {
        hash.Add(value);
      }
      hash.Add(static_cast<int>(shape.color));
      hash.Add(static_cast<int>(shape.finish));
    }
    for (const TPlacedArm& arm : LayOutDesign(design).arms) {
      hash.Add(arm.hangAt);
      hash.Add(arm.origin.y);
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "0x%016" PRIx64 "u", hash.Value());
  EXPECT_EQ(hash.Value(), kRecordedHash) << "now " << text;
}

}  // namespace
}  // namespace qm::designs
