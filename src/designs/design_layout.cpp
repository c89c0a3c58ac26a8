/*
 * Turns a design's tree of arms and shapes into positions, by two recursive walks over one shared
 * layout. Balance runs first, from the leaves up, because an arm's hanging point depends on the
 * masses below it. Place then runs down from the ceiling point and reads the hangAt that Balance
 * stored. The walks follow the links as given, so the indexes must be valid and the arms must form
 * a tree.
 */
#include "designs/design_layout.h"

#include <algorithm>
#include <numbers>

namespace qm::designs {

namespace {

class TLayout {
 public:
  explicit TLayout(const TMobileDesign& aDesign) : fDesign(aDesign) {
    fLayout.arms.resize(aDesign.arms.size());
    fLayout.shapes.resize(aDesign.shapes.size());
  }

  TDesignLayout Make() {
    Balance(fDesign.top);
    Place(fDesign.top, TVector3f{0, 0, 0}, 1);
    return fLayout;
  }

 private:
  float EndMass(const TDesignEnd& aEnd) {
    if (aEnd.isArm) {
      return Balance(aEnd.index);
    }
    return fDesign.shapes[static_cast<size_t>(aEnd.index)].mass;
  }

  // The arm's own mass acts at its left end, with what hangs there; what hangs at the right
  // end acts at its width.
  float Balance(int aArm) {
    const TDesignArm& arm = fDesign.arms[static_cast<size_t>(aArm)];
    TPlacedArm& placed = fLayout.arms[static_cast<size_t>(aArm)];
    const float left = EndMass(arm.left);
    const float right = EndMass(arm.right);
    const float total = arm.mass + left + right;
    // With width 0.3, arm mass 0.002, left 0.01 and right 0.02, hangAt is 0.3 * 0.02 / 0.032 =
    // 0.1875; the moments then match: 0.012 * 0.1875 = 0.02 * 0.1125.
    placed.hangAt = arm.width * right / total;
    placed.mass = total + ThreadMass(arm.thread);
    return placed.mass;
  }

  void PlaceEnd(const TDesignEnd& aEnd, const TVector3f& aPoint, int aLevel) {
    if (aEnd.isArm) {
      Place(aEnd.index, aPoint, aLevel + 1);
      return;
    }
    const TDesignShape& shape = fDesign.shapes[static_cast<size_t>(aEnd.index)];
    TPlacedShape& placed = fLayout.shapes[static_cast<size_t>(aEnd.index)];
    placed.joint = aPoint;
    placed.centre = aPoint - TVector3f{0, ShapeDrop(shape), 0};
    fLayout.bottom = std::min(fLayout.bottom, placed.centre.y - ShapeReach(shape));
  }

  void Place(int aArm, const TVector3f& aThreadTop, int aLevel) {
    const TDesignArm& arm = fDesign.arms[static_cast<size_t>(aArm)];
    TPlacedArm& placed = fLayout.arms[static_cast<size_t>(aArm)];
    placed.level = aLevel;
    fLayout.levels = std::max(fLayout.levels, aLevel);
    placed.threadTop = aThreadTop;
    placed.anchor = aThreadTop - TVector3f{0, arm.thread, 0};
    placed.lift = ArmLiftAt(arm, placed.hangAt);
    placed.origin = placed.anchor - TVector3f{placed.hangAt, placed.lift, 0};
    fLayout.bottom = std::min(fLayout.bottom, placed.origin.y);
    PlaceEnd(arm.left, placed.origin, aLevel);
    PlaceEnd(arm.right, placed.origin + TVector3f{arm.width, 0, 0}, aLevel);
  }

  const TMobileDesign& fDesign;
  TDesignLayout fLayout;
};

}  // namespace

float ThreadMass(float aLength) {
  // Eight cylinders of density 0.1 and radius 0.1 along the thread.
  return 0.1f * std::numbers::pi_v<float> * 0.01f * aLength;
}

// Wings and leaves are drawn as high as their size, so their centre is half of that below the
// joint.
float ShapeDrop(const TDesignShape& aShape) {
  return aShape.kind == shWing || aShape.kind == shLeaf ? aShape.size * 0.5f : aShape.size;
}

float ShapeReach(const TDesignShape& aShape) {
  // A ring's tube has a fifth of its size as radius and adds that outside the ring.
  return aShape.kind == shRing ? aShape.size * 1.2f : aShape.size;
}

// A parabola: zero at both ends, the full rise in the middle, three quarters of it at a quarter of
// the width.
float ArmRiseAt(const TDesignArm& aArm, float aAlong) {
  const float t = aAlong / aArm.width;
  return aArm.rise * 4.0f * t * (1.0f - t);
}

float ArmLiftAt(const TDesignArm& aArm, float aAlong) {
  return std::max(kMinHangerLift, ArmRiseAt(aArm, aAlong));
}

TDesignLayout LayOutDesign(const TMobileDesign& aDesign) {
  return TLayout(aDesign).Make();
}

}  // namespace qm::designs
