#include "designs/design_generator.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/random.h"
#include "designs/design_clearance.h"
#include "designs/design_layout.h"

namespace qm::designs {

namespace {

struct TPalette {
  const char* name;
  std::array<TColor, 5> colors;  // the shapes' colours, the first the most used
  TColor arm;
  TFinish armFinish;
  TFinish shapeFinish;
};

constexpr std::array<TPalette, kPaletteCount> kPalettes = {{
    {"classic",
     {RGBColor(0xC8, 0x1E, 0x1E), RGBColor(0x14, 0x14, 0x14), RGBColor(0xF2, 0xF0, 0xE8),
      RGBColor(0xF2, 0xC2, 0x1A), RGBColor(0x1E, 0x4C, 0xA8)},
     RGBColor(0x18, 0x18, 0x18),
     fiMetal,
     fiGlossy},
    {"sea",
     {RGBColor(0x0B, 0x4F, 0x6C), RGBColor(0x01, 0xBA, 0xEF), RGBColor(0x20, 0xA3, 0x9E),
      RGBColor(0xE8, 0xF1, 0xF2), RGBColor(0x24, 0x3B, 0x55)},
     RGBColor(0xB8, 0xC4, 0xCC),
     fiMetal,
     fiGlossy},
    {"autumn",
     {RGBColor(0xB3, 0x3F, 0x0F), RGBColor(0xE0, 0x8E, 0x1B), RGBColor(0x7A, 0x2E, 0x12),
      RGBColor(0xC9, 0xA2, 0x27), RGBColor(0x5B, 0x4A, 0x1F)},
     RGBColor(0x3A, 0x26, 0x18),
     fiMatte,
     fiMatte},
    {"pastel",
     {RGBColor(0xF4, 0xB6, 0xC2), RGBColor(0xA8, 0xD8, 0xEA), RGBColor(0xC3, 0xE6, 0xB0),
      RGBColor(0xFF, 0xE5, 0xA8), RGBColor(0xD3, 0xC4, 0xEE)},
     RGBColor(0xF0, 0xF0, 0xF0),
     fiGlossy,
     fiMatte},
    {"monochrome",
     {RGBColor(0x10, 0x10, 0x10), RGBColor(0xF4, 0xF4, 0xF4), RGBColor(0x80, 0x80, 0x80),
      RGBColor(0x30, 0x30, 0x30), RGBColor(0xC0, 0xC0, 0xC0)},
     RGBColor(0x20, 0x20, 0x20),
     fiMetal,
     fiGlossy},
}};

// The families of shapes one mobile draws from, so that its shapes belong together.
constexpr std::array<std::array<TShapeKind, 3>, 6> kFamilies = {{
    {shBall, shBall, shDisc},
    {shWing, shWing, shBall},
    {shLeaf, shLeaf, shBall},
    {shDisc, shRing, shBall},
    {shRing, shRing, shDisc},
    {shDisc, shDisc, shLeaf},
}};

constexpr float kGeneratedMinMass = 0.0005f;
constexpr float kGeneratedMaxMass = 0.004f;

class TGenerator {
 public:
  explicit TGenerator(std::uint32_t aSeed) : fRandom(Mix(aSeed)) {}

  TMobileDesign Make(std::uint32_t aSeed);

 private:
  static std::uint32_t Mix(std::uint32_t aValue) {
    aValue ^= aValue >> 16;
    aValue *= 0x7FEB352Du;
    aValue ^= aValue >> 15;
    aValue *= 0x846CA68Bu;
    aValue ^= aValue >> 16;
    return aValue;
  }
  float Uniform(float aLow, float aHigh) {
    return aLow + (aHigh - aLow) * static_cast<float>(fRandom.Next());
  }
  int Below(int aCount) { return std::min(aCount - 1, static_cast<int>(fRandom.Next() * aCount)); }
  float Round(float aValue, float aStep) {
    return static_cast<float>(static_cast<int>(aValue / aStep + 0.5f)) * aStep;
  }

  void MakeTree(TMobileDesign& aDesign, int aShapes, int aLevels);
  float Dimension(TMobileDesign& aDesign, int aArm, int aLevel);
  float Reach(const TMobileDesign& aDesign, const TDesignEnd& aEnd) const;

  TRandomGenerator fRandom;
  const TPalette* fPalette = nullptr;
  const std::array<TShapeKind, 3>* fFamily = nullptr;
  TArmKind fArmKind = akBow;
  float fSpacing = 0.1f;
  float fShrink = 0.85f;
  std::vector<float> fHangAt;
  std::vector<float> fMass;
};

// A spine of aLevels arms, each holding a shape and the next arm, then shapes turned into
// arms of two shapes at random, above the deepest level, until there are aShapes.
void TGenerator::MakeTree(TMobileDesign& aDesign, int aShapes, int aLevels) {
  std::vector<int> level;  // of each shape's arm
  auto addShape = [&](int aLevel) {
    aDesign.shapes.push_back(TDesignShape{});
    level.push_back(aLevel);
    return TDesignEnd{false, static_cast<int>(aDesign.shapes.size()) - 1};
  };
  for (int i = 0; i < aLevels; ++i) {
    aDesign.arms.push_back(TDesignArm{});
  }
  for (int i = 0; i < aLevels; ++i) {
    TDesignArm& arm = aDesign.arms[static_cast<size_t>(i)];
    const TDesignEnd next = i + 1 < aLevels ? TDesignEnd{true, i + 1} : addShape(i + 1);
    const TDesignEnd shape = addShape(i + 1);
    // The spine turns to either side.
    if (Below(2) == 0) {
      arm.left = shape;
      arm.right = next;
    } else {
      arm.left = next;
      arm.right = shape;
    }
  }
  while (static_cast<int>(aDesign.shapes.size()) < aShapes) {
    // A shape whose arm lies above the deepest level.
    std::vector<std::pair<int, bool>> ends;  // arm, right end
    for (size_t a = 0; a < aDesign.arms.size(); ++a) {
      const TDesignArm& arm = aDesign.arms[a];
      for (bool right : {false, true}) {
        const TDesignEnd& end = right ? arm.right : arm.left;
        if (!end.isArm && level[static_cast<size_t>(end.index)] < aLevels) {
          ends.emplace_back(static_cast<int>(a), right);
        }
      }
    }
    if (ends.empty()) {
      break;
    }
    const auto [armIndex, right] = ends[static_cast<size_t>(Below(static_cast<int>(ends.size())))];
    const TDesignArm& holder = aDesign.arms[static_cast<size_t>(armIndex)];
    const TDesignEnd end = right ? holder.right : holder.left;
    const int shapeLevel = level[static_cast<size_t>(end.index)];
    TDesignArm split;
    split.left = end;  // the shape moves down onto the new arm
    level[static_cast<size_t>(end.index)] = shapeLevel + 1;
    split.right = addShape(shapeLevel + 1);
    aDesign.arms.push_back(split);
    TDesignArm& changed = aDesign.arms[static_cast<size_t>(armIndex)];
    (right ? changed.right : changed.left) =
        TDesignEnd{true, static_cast<int>(aDesign.arms.size()) - 1};
  }
}

float TGenerator::Reach(const TMobileDesign& aDesign, const TDesignEnd& aEnd) const {
  const size_t index = static_cast<size_t>(aEnd.index);
  if (!aEnd.isArm) {
    return ShapeReach(aDesign.shapes[index]);
  }
  const TDesignArm& arm = aDesign.arms[index];
  return std::max(fHangAt[index] + Reach(aDesign, arm.left),
                  arm.width - fHangAt[index] + Reach(aDesign, arm.right));
}

// Sizes, colours and masses from the bottom up; each arm just wide enough for what it holds
// to turn clear, and a little more. Returns the arm's mass with everything below it.
float TGenerator::Dimension(TMobileDesign& aDesign, int aArm, int aLevel) {
  TDesignArm& arm = aDesign.arms[static_cast<size_t>(aArm)];
  float endMass[2] = {0, 0};
  int side = 0;
  for (TDesignEnd* end : {&arm.left, &arm.right}) {
    if (end->isArm) {
      endMass[side] = Dimension(aDesign, end->index, aLevel + 1);
    } else {
      TDesignShape& shape = aDesign.shapes[static_cast<size_t>(end->index)];
      shape.kind = (*fFamily)[static_cast<size_t>(Below(3))];
      float size = Uniform(0.024f, 0.046f);
      for (int i = 1; i < aLevel; ++i) {
        size *= fShrink;
      }
      shape.size = Round(std::max(size, 0.012f), 0.001f);
      const int color = fRandom.Next() < 0.45 ? 0 : Below(5);
      shape.color = fPalette->colors[static_cast<size_t>(color)];
      shape.finish = fPalette->shapeFinish;
      shape.airResistance = shape.kind == shBall ? 0.0003f : 0.001f;
      // Hollow balls: no shape much heavier than Pellar's big ball, so that no joint carries
      // many times what the light bodies of its threads can hold still.
      shape.mass = Round(std::clamp(ShapeVolume(shape.kind, shape.size) * kDefaultShapeDensity,
                                    kGeneratedMinMass, kGeneratedMaxMass),
                         0.00001f);
      endMass[side] = shape.mass;
    }
    ++side;
  }
  arm.kind = fArmKind;
  const float reaches = Reach(aDesign, arm.left) + Reach(aDesign, arm.right);
  arm.width = Round(
      std::clamp(reaches + kClearance + Uniform(0.02f, 0.1f), kMinArmWidth, kMaxArmWidth), 0.005f);
  arm.rise = arm.kind == akRod ? 0.0f : Round(arm.width * Uniform(0.04f, 0.1f), 0.001f);
  arm.thread = Round(fSpacing * Uniform(0.8f, 1.3f) + arm.rise, 0.005f);
  arm.color = fPalette->arm;
  arm.finish = fPalette->armFinish;
  arm.mass = std::max(kGeneratedMinMass, Round(kDefaultArmMassPerMetre * arm.width, 0.0001f));
  const float total = arm.mass + endMass[0] + endMass[1];
  fHangAt[static_cast<size_t>(aArm)] = arm.width * endMass[1] / total;
  return total + ThreadMass(arm.thread);
}

TMobileDesign TGenerator::Make(std::uint32_t aSeed) {
  for (;;) {
    TMobileDesign design;
    design.name = "Generated " + std::to_string(aSeed);
    const int shapes = kMinGeneratedShapes + Below(kMaxGeneratedShapes - kMinGeneratedShapes + 1);
    const int maxLevels = std::min(kMaxGeneratedLevels, shapes - 1);
    const int levels = kMinGeneratedLevels + Below(maxLevels - kMinGeneratedLevels + 1);
    fPalette = &kPalettes[static_cast<size_t>(Below(kPaletteCount))];
    fFamily = &kFamilies[static_cast<size_t>(Below(static_cast<int>(kFamilies.size())))];
    fArmKind = fRandom.Next() < 0.25 ? akRod : akBow;
    // Deeper mobiles hang their levels closer, so that all fit the camera's view.
    fSpacing = Uniform(0.06f, 0.12f) * std::min(1.0f, 4.0f / static_cast<float>(levels));
    fShrink = Uniform(0.8f, 0.93f);
    MakeTree(design, shapes, levels);
    fHangAt.assign(design.arms.size(), 0.0f);
    design.top = 0;
    Dimension(design, 0, 1);
    for (size_t i = 0; i < design.arms.size(); ++i) {
      design.arms[i].name = "arm" + std::to_string(i + 1);
    }
    for (size_t i = 0; i < design.shapes.size(); ++i) {
      design.shapes[i].name =
          std::string(ShapeKindName(design.shapes[i].kind)) + std::to_string(i + 1);
    }
    // The top thread brings the lowest point near the depth the models reach.
    TDesignArm& top = design.arms.front();
    top.thread = 0.1f;
    const TDesignLayout trial = LayOutDesign(design);
    const float below = -trial.bottom - top.thread;
    top.thread = Round(std::clamp(Uniform(0.82f, 0.92f) - below, kMinThread, kMaxThread), 0.005f);
    const TDesignLayout layout = LayOutDesign(design);
    if (-layout.bottom >= kMinGeneratedDepth && -layout.bottom <= kMaxGeneratedDepth &&
        Reach(design, TDesignEnd{true, 0}) <= kMaxGeneratedReach &&
        ConstraintRows(design) <= kPellarConstraintRows && !FindClearanceProblem(design, layout)) {
      return design;
    }
  }
}

}  // namespace

int ConstraintRows(const TMobileDesign& aDesign) {
  // The top thread: seven inner ball joints and one at each end; every other thread: a ball
  // joint at each end; a shape: its ball joint.
  const int arms = static_cast<int>(aDesign.arms.size());
  return arms == 0 ? 0 : (9 + 2 * (arms - 1) + static_cast<int>(aDesign.shapes.size())) * 3;
}

int BodyCount(const TMobileDesign& aDesign) {
  // Every arm and shape, the top thread's eight bodies and one for each other thread.
  const int arms = static_cast<int>(aDesign.arms.size());
  return arms == 0 ? 0 : 2 * arms + 7 + static_cast<int>(aDesign.shapes.size());
}

const char* PaletteName(int aIndex) {
  return kPalettes.at(static_cast<size_t>(aIndex)).name;
}

TMobileDesign GenerateDesign(std::uint32_t aSeed) {
  return TGenerator(aSeed).Make(aSeed);
}

}  // namespace qm::designs
