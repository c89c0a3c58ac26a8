#pragma once

#include <vector>

#include "base/vector3f.h"
#include "designs/mobile_design.h"

namespace qm::designs {

// Where an arm of a design lies as built, in the mobile's physics frame (the ceiling point at
// the origin, y up, every part in the plane z = 0).
struct TPlacedArm {
  TVector3f threadTop;  // where its thread starts: the ceiling or the end of the arm above
  TVector3f anchor;     // where its thread holds it
  TVector3f origin;     // its left end, the body's origin (where the bow part's mass acts)
  float lift = 0;       // the anchor's height above the line through the ends
  float hangAt = 0;     // the anchor's distance from the left end, along the arm
  float mass = 0;       // its own mass and everything below it, its thread included
  int level = 1;        // 1 for the top arm
};

// Where a shape lies: its joint at the end of its arm, and its centre below.
struct TPlacedShape {
  TVector3f joint;
  TVector3f centre;
};

struct TDesignLayout {
  std::vector<TPlacedArm> arms;
  std::vector<TPlacedShape> shapes;
  int levels = 0;
  float bottom = 0;  // the lowest point of any shape (negative)
};

// The least height of an arm's hanging point above the line through its two ends. What hangs
// from an end acts at that end whatever the arm's tilt, so an arm held on that line would
// rest at any tilt; held above it, it rights itself. Where the arm's own arch is lower at that
// point (a rod, or a bow held near an end), a short hanger reaches up from the arm.
inline constexpr float kMinHangerLift = 0.008f;

// The mass of a thread of aLength as TDesignThread makes it (that of the mobiles' chain).
float ThreadMass(float aLength);
// How far a shape's centre hangs below its joint, and how far it reaches from it sideways.
float ShapeDrop(const TDesignShape& aShape);
float ShapeReach(const TDesignShape& aShape);
// The height of an arm above its ends at aAlong from the left end (the bow part's arch).
float ArmRiseAt(const TDesignArm& aArm, float aAlong);
// The height of the arm's hanging point above its ends: its arch there, at least
// kMinHangerLift.
float ArmLiftAt(const TDesignArm& aArm, float aAlong);

// Balances the design bottom up: every arm's hanging point is where the moments of what
// hangs on its two ends and of its own mass cancel; then places every part from the top down.
TDesignLayout LayOutDesign(const TMobileDesign& aDesign);

}  // namespace qm::designs
