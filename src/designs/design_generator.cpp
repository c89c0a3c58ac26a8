#include "designs/design_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

// Colours that read on the sky, the clouds and the plain backgrounds alike: the first two
// carry a mobile, the other three are its accents.
constexpr std::array<TPalette, kPaletteCount> kPalettes = {{
    {"classic",
     {RGBColor(0xD2, 0x1F, 0x1F), RGBColor(0x14, 0x14, 0x14), RGBColor(0xF5, 0xC5, 0x18),
      RGBColor(0x1F, 0x4F, 0xB4), RGBColor(0xF4, 0xF1, 0xE8)},
     RGBColor(0x16, 0x16, 0x16),
     fiMetal,
     fiGlossy},
    {"sea",
     {RGBColor(0x00, 0x5F, 0x9E), RGBColor(0x00, 0xA6, 0xB8), RGBColor(0x0A, 0x2F, 0x5C),
      RGBColor(0x2E, 0xC4, 0x9A), RGBColor(0xF2, 0x8C, 0x4B)},
     RGBColor(0x2A, 0x3A, 0x48),
     fiMetal,
     fiGlossy},
    {"autumn",
     {RGBColor(0xB7, 0x41, 0x0E), RGBColor(0xE0, 0x84, 0x0A), RGBColor(0x8E, 0x1B, 0x10),
      RGBColor(0xD4, 0xA0, 0x17), RGBColor(0x5A, 0x6E, 0x1E)},
     RGBColor(0x3A, 0x24, 0x14),
     fiMatte,
     fiMatte},
    {"pastel",
     {RGBColor(0xEC, 0x6F, 0x9A), RGBColor(0x4F, 0xB3, 0xE8), RGBColor(0x6C, 0xC0, 0x7A),
      RGBColor(0xF6, 0xC4, 0x45), RGBColor(0x9A, 0x7B, 0xD6)},
     RGBColor(0x5A, 0x5F, 0x6A),
     fiGlossy,
     fiGlossy},
    {"monochrome",
     {RGBColor(0x14, 0x14, 0x14), RGBColor(0x4A, 0x4A, 0x4A), RGBColor(0xF2, 0xF2, 0xF2),
      RGBColor(0x8C, 0x8C, 0x8C), RGBColor(0x2C, 0x2C, 0x2C)},
     RGBColor(0x1A, 0x1A, 0x1A),
     fiMetal,
     fiGlossy},
}};

// The shapes of one mobile: most are of the first kind, the accents of the second.
struct TFamily {
  TShapeKind main;
  TShapeKind accent;
};
constexpr std::array<TFamily, 9> kFamilies = {{
    {shDisc, shBall},
    {shDisc, shDisc},
    {shLeaf, shBall},
    {shLeaf, shLeaf},
    {shWing, shDisc},
    {shRing, shBall},
    {shDisc, shRing},
    {shBall, shDisc},
    {shRing, shRing},
}};

void ArmViewRoom(const TMobileDesign& aDesign, const TDesignLayout& aLayout, int aArm, float aOut,
                 TViewRoom& aRoom);

constexpr float kGeneratedMinMass = 0.001f;
constexpr float kGeneratedMaxMass = 0.004f;
// How many draws (a tree and a style, each tried at every scale below) a number of shapes
// and levels gets before the generator draws another number.
constexpr int kDrawsPerTree = 30;
// The scales a draw is tried at, from the largest down.
constexpr float kLargestScale = 2.0f;
constexpr float kSmallestScale = 0.3f;
constexpr float kScaleStep = 0.94f;
// The threads' lengths below the top one a draw is tried with, as parts of the drawn ones.
constexpr std::array<float, 4> kStretches = {1.6f, 1.4f, 1.2f, 1.0f};

// What one mobile keeps throughout, so that its parts belong together: one palette, one
// family of shapes, one kind of arm, one rhythm of threads, sizes that step down level by
// level, and its accents at a regular interval.
struct TStyle {
  const TPalette* palette = nullptr;
  TFamily family{};
  TArmKind armKind = akBow;
  float spacing = 0.1f;    // the threads' length below the top one, before the arch
  float shrink = 0.85f;    // the shapes' size from one level to the next
  float size = 0.035f;     // the first level's shapes
  float margin = 0.03f;    // the arms' width beyond what their ends need to turn clear
  float arch = 0.07f;      // a bow's rise for its width
  int accentEvery = 3;     // every so many shapes, in the order they hang, is an accent
  bool heroFirst = false;  // a shape on the top arm itself is drawn larger by a half and more
};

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
  // aValue to the nearest multiple of 1 / aSteps, as the float nearest that decimal, so that a
  // file written from the design shows it as it is (0.0016, not 16 x 0.0001f = 0.0016000001).
  static float Round(float aValue, int aSteps) {
    return static_cast<float>(std::floor(static_cast<double>(aValue) * aSteps + 0.5) / aSteps);
  }

  bool MakeDesign(TMobileDesign& aDesign, std::uint32_t aSeed, int aShapes, int aLevels,
                  float aScale, float aStretch);
  void DrawStyle(int aShapes, int aLevels, float aScale, float aStretch);
  bool MakeTree(TMobileDesign& aDesign, int aShapes, int aLevels);
  float Dimension(TMobileDesign& aDesign, int aArm, int aLevel);
  void ShapeOf(TDesignShape& aShape, int aLevel);
  float Reach(const TMobileDesign& aDesign, const TDesignEnd& aEnd) const;

  TRandomGenerator fRandom;
  TStyle fStyle;
  int fShapeOrder = 0;  // the shapes dimensioned so far
  std::vector<float> fHangAt;
};

void TGenerator::DrawStyle(int aShapes, int aLevels, float aScale, float aStretch) {
  fStyle.palette = &kPalettes[static_cast<size_t>(Below(kPaletteCount))];
  fStyle.family = kFamilies[static_cast<size_t>(Below(static_cast<int>(kFamilies.size())))];
  fStyle.armKind = fRandom.Next() < 0.25 ? akRod : akBow;
  // Deeper mobiles hang their levels closer, and mobiles of many shapes have smaller ones,
  // so that all fit the camera's view; the shapes of the deepest level are about a half of
  // the first's. The margins are small, so that the shapes and not bare wire make the
  // mobile's width.
  fStyle.spacing = Uniform(0.07f, 0.12f) * std::min(1.0f, 4.5f / static_cast<float>(aLevels));
  fStyle.shrink = 1.0f - Uniform(0.4f, 0.55f) / static_cast<float>(aLevels - 1);
  fStyle.size =
      Uniform(0.05f, 0.075f) * std::min(1.0f, 3.0f / std::sqrt(static_cast<float>(aShapes)));
  fStyle.margin = Uniform(0.0f, 0.015f);
  fStyle.size *= aScale;
  fStyle.spacing *= aScale * aStretch;
  fStyle.margin *= aScale;
  fStyle.arch = Uniform(0.05f, 0.1f);
  fStyle.accentEvery = 2 + Below(3);
  fStyle.heroFirst = fRandom.Next() < 0.6;
}

// A spine of aLevels arms, each holding a shape and the next arm, then shapes turned into
// arms of two shapes at random, above the deepest level, until there are aShapes. False when
// the levels have no room for so many.
bool TGenerator::MakeTree(TMobileDesign& aDesign, int aShapes, int aLevels) {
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
      return false;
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
  return true;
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

// A shape of the mobile's family and palette: the accents (every accentEvery-th shape in the
// order they hang) of the family's second kind, smaller, in the palette's accent colours by
// turn; the others of its main kind in its two main colours, level by level.
void TGenerator::ShapeOf(TDesignShape& aShape, int aLevel) {
  const int order = fShapeOrder++;
  const bool accent = order % fStyle.accentEvery == fStyle.accentEvery - 1;
  aShape.kind = accent ? fStyle.family.accent : fStyle.family.main;
  float size = fStyle.size * Uniform(0.92f, 1.08f);
  for (int i = 1; i < aLevel; ++i) {
    size *= fStyle.shrink;
  }
  if (accent) {
    size *= 0.75f;
  } else if (fStyle.heroFirst && aLevel == 2 && order == 0) {
    size *= 1.6f;
  }
  aShape.size = Round(std::clamp(size, 0.016f, kMaxShapeSize), 1000);
  const int color = accent ? 2 + (order / fStyle.accentEvery) % 3 : aLevel % 2;
  aShape.color = fStyle.palette->colors[static_cast<size_t>(color)];
  aShape.finish = fStyle.palette->shapeFinish;
  aShape.airResistance = aShape.kind == shBall ? 0.0003f : 0.001f;
  // Hollow balls: no shape much heavier than Pellar's big ball, so that no joint carries
  // many times what the light bodies of its threads can hold still.
  aShape.mass = Round(std::clamp(ShapeVolume(aShape.kind, aShape.size) * kDefaultShapeDensity,
                                 kGeneratedMinMass, kGeneratedMaxMass),
                      100000);
}

// Sizes, colours and masses from the top down and the bottom up; each arm just wide enough
// for what it holds to turn clear, and the mobile's margin. Returns the arm's mass with
// everything below it.
float TGenerator::Dimension(TMobileDesign& aDesign, int aArm, int aLevel) {
  TDesignArm& arm = aDesign.arms[static_cast<size_t>(aArm)];
  float endMass[2] = {0, 0};
  int side = 0;
  // The shapes of this arm take their turn before those further down.
  for (TDesignEnd* end : {&arm.left, &arm.right}) {
    if (!end->isArm) {
      TDesignShape& shape = aDesign.shapes[static_cast<size_t>(end->index)];
      ShapeOf(shape, aLevel + 1);
      endMass[side] = shape.mass;
    }
    ++side;
  }
  side = 0;
  for (TDesignEnd* end : {&arm.left, &arm.right}) {
    if (end->isArm) {
      endMass[side] = Dimension(aDesign, end->index, aLevel + 1);
    }
    ++side;
  }
  arm.kind = fStyle.armKind;
  const float reaches = Reach(aDesign, arm.left) + Reach(aDesign, arm.right);
  arm.width = Round(std::clamp(reaches + kClearance + fStyle.margin * Uniform(0.8f, 1.25f),
                               kMinArmWidth, kMaxArmWidth),
                    200);
  arm.rise = arm.kind == akRod ? 0.0f : Round(arm.width * fStyle.arch, 1000);
  arm.thread = Round(std::max(kMinThread, fStyle.spacing * Uniform(0.9f, 1.1f) + arm.rise), 200);
  arm.color = fStyle.palette->arm;
  arm.finish = fStyle.palette->armFinish;
  arm.mass = std::max(kGeneratedMinMass, Round(DefaultArmMass(arm.width), 10000));
  const float total = arm.mass + endMass[0] + endMass[1];
  fHangAt[static_cast<size_t>(aArm)] = arm.width * endMass[1] / total;
  return total + ThreadMass(arm.thread);
}

TMobileDesign TGenerator::Make(std::uint32_t aSeed) {
  for (;;) {
    const int shapes = kMinGeneratedShapes + Below(kMaxGeneratedShapes - kMinGeneratedShapes + 1);
    // Levels enough for the shapes (a level at most doubles them), and no more than they fill.
    int fewest = kMinGeneratedLevels;
    while ((1 << fewest) < shapes) {
      ++fewest;
    }
    const int most = std::min(kMaxGeneratedLevels, shapes - 1);
    const int levels = fewest + Below(most - fewest + 1);
    for (int draw = 0; draw < kDrawsPerTree; ++draw) {
      // One draw made at scales stepping down from the largest, the same numbers drawn for
      // each, so that the first that fits is the draw as large as the view lets it be; at
      // each scale its levels hang as far apart as the view's height lets them.
      const TRandomGenerator start = fRandom;
      for (float scale = kLargestScale; scale >= kSmallestScale; scale *= kScaleStep) {
        for (float stretch : kStretches) {
          fRandom = start;
          TMobileDesign design;
          if (MakeDesign(design, aSeed, shapes, levels, scale, stretch)) {
            return design;
          }
        }
      }
    }
  }
}

bool TGenerator::MakeDesign(TMobileDesign& aDesign, std::uint32_t aSeed, int aShapes, int aLevels,
                            float aScale, float aStretch) {
  aDesign.name = "Generated " + std::to_string(aSeed);
  DrawStyle(aShapes, aLevels, aScale, aStretch);
  if (!MakeTree(aDesign, aShapes, aLevels)) {
    return false;
  }
  fHangAt.assign(aDesign.arms.size(), 0.0f);
  fShapeOrder = 0;
  aDesign.top = 0;
  Dimension(aDesign, 0, 1);
  for (size_t i = 0; i < aDesign.arms.size(); ++i) {
    aDesign.arms[i].name = "arm" + std::to_string(i + 1);
  }
  for (size_t i = 0; i < aDesign.shapes.size(); ++i) {
    aDesign.shapes[i].name =
        std::string(ShapeKindName(aDesign.shapes[i].kind)) + std::to_string(i + 1);
  }
  // The top thread as short as the view lets it be (the mobile as high as it fits, so that no
  // more bare thread than needed runs down from the top of the picture), and long enough for
  // the mobile to reach kMinGeneratedDepth.
  TDesignArm& top = aDesign.arms.front();
  top.thread = kMaxThread;
  const TDesignLayout trial = LayOutDesign(aDesign);
  const TViewRoom room = ViewRoom(aDesign, trial);
  const float below = -trial.bottom - kMaxThread;  // the mobile's height below its top thread
  const float thread = std::max({kMinThread, kMaxThread - room.up, kMinGeneratedDepth - below});
  top.thread = static_cast<float>(std::ceil(static_cast<double>(thread) * 200 - 1e-3) / 200);
  const TDesignLayout layout = LayOutDesign(aDesign);
  return top.thread <= kMaxThread && -layout.bottom >= kMinGeneratedDepth &&
         -layout.bottom <= kMaxGeneratedDepth &&
         Reach(aDesign, TDesignEnd{true, 0}) <= kMaxGeneratedReach &&
         ConstraintRows(aDesign) <= kPellarConstraintRows && FitsDefaultView(aDesign, layout) &&
         !FindClearanceProblem(aDesign, layout);
}

// How far every point of what hangs on aEnd, aOut from the mobile's axis (the top thread's
// line), could move up and down with the whole mobile and stay within the default view as it
// turns towards the camera.
void EndViewRoom(const TMobileDesign& aDesign, const TDesignLayout& aLayout, const TDesignEnd& aEnd,
                 float aOut, TViewRoom& aRoom);

void PointViewRoom(float aHeight, float aOut, TViewRoom& aRoom) {
  const float distance = kViewDistance - aOut;
  if (distance <= 0) {
    aRoom.up = aRoom.down = -1;
    return;
  }
  const float half = kViewSlope * distance;
  const float height = aHeight + kViewCameraDrop;  // above the camera
  aRoom.up = std::min(aRoom.up, half - height);
  aRoom.down = std::min(aRoom.down, half + height);
}

void ArmViewRoom(const TMobileDesign& aDesign, const TDesignLayout& aLayout, int aArm, float aOut,
                 TViewRoom& aRoom) {
  const TDesignArm& arm = aDesign.arms[static_cast<size_t>(aArm)];
  const TPlacedArm& placed = aLayout.arms[static_cast<size_t>(aArm)];
  const float farthest = aOut + std::max(placed.hangAt, arm.width - placed.hangAt);
  PointViewRoom(std::max(placed.anchor.y, placed.origin.y + arm.rise), farthest, aRoom);
  PointViewRoom(placed.origin.y, farthest, aRoom);
  EndViewRoom(aDesign, aLayout, arm.left, aOut + placed.hangAt, aRoom);
  EndViewRoom(aDesign, aLayout, arm.right, aOut + arm.width - placed.hangAt, aRoom);
}

void EndViewRoom(const TMobileDesign& aDesign, const TDesignLayout& aLayout, const TDesignEnd& aEnd,
                 float aOut, TViewRoom& aRoom) {
  if (aEnd.isArm) {
    ArmViewRoom(aDesign, aLayout, aEnd.index, aOut, aRoom);
    return;
  }
  const TDesignShape& shape = aDesign.shapes[static_cast<size_t>(aEnd.index)];
  const TPlacedShape& placed = aLayout.shapes[static_cast<size_t>(aEnd.index)];
  const float farthest = aOut + ShapeReach(shape);
  PointViewRoom(placed.joint.y, farthest, aRoom);
  PointViewRoom(placed.centre.y - ShapeDrop(shape), farthest, aRoom);
}

}  // namespace

int ConstraintRows(const TMobileDesign& aDesign) {
  // A thread: a ball joint at each end; a shape: its ball joint.
  return (2 * static_cast<int>(aDesign.arms.size()) + static_cast<int>(aDesign.shapes.size())) * 3;
}

int BodyCount(const TMobileDesign& aDesign) {
  // Every arm, its thread and every shape.
  return 2 * static_cast<int>(aDesign.arms.size()) + static_cast<int>(aDesign.shapes.size());
}

const char* PaletteName(int aIndex) {
  return kPalettes.at(static_cast<size_t>(aIndex)).name;
}

TViewRoom ViewRoom(const TMobileDesign& aDesign, const TDesignLayout& aLayout) {
  // Unbounded until a part bounds it, so that the room tells the true distances.
  TViewRoom room{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  ArmViewRoom(aDesign, aLayout, aDesign.top, 0.0f, room);
  return room;
}

bool FitsDefaultView(const TMobileDesign& aDesign, const TDesignLayout& aLayout) {
  const TViewRoom room = ViewRoom(aDesign, aLayout);
  return room.up >= 0 && room.down >= 0;
}

TMobileDesign GenerateDesign(std::uint32_t aSeed) {
  return TGenerator(aSeed).Make(aSeed);
}

}  // namespace qm::designs
