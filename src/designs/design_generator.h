#pragma once

#include <cstdint>

#include "designs/design_layout.h"
#include "designs/mobile_design.h"

namespace qm::designs {

// The bounds of a generated mobile. Its world step costs at most Pellar's: the step's cost
// grows with the cube of the constraint rows (3 for a ball joint, 6 for a fixed one), so the
// rows stay within Pellar's 234 (six threads of nine ball joints, twelve fixed joints). Every
// thread of a design is a straight body on two ball joints and every shape hangs on one:
// fourteen shapes on thirteen arms take 120 rows.
inline constexpr int kPellarConstraintRows = 6 * 9 * 3 + 12 * 6;
inline constexpr int kMinGeneratedLevels = 3;
inline constexpr int kMaxGeneratedLevels = 7;
inline constexpr int kMinGeneratedShapes = 4;
inline constexpr int kMaxGeneratedShapes = 14;
// The default view, in the mobile's frame: the camera 0.8 m below the ceiling point and 0.7 m
// in front of it, seeing above and below its height 0.81 of the distance at 16:9 (0.96 at
// 4:3); a generated mobile keeps within 0.76 of it, so that a wide screen shows it whole
// with a little air.
inline constexpr float kViewCameraDrop = 0.8f;
inline constexpr float kViewDistance = 0.7f;
inline constexpr float kViewSlope = 0.76f;
// The lowest point of a generated mobile below its ceiling point, and its reach to either
// side from its top thread.
inline constexpr float kMinGeneratedDepth = 0.85f;
inline constexpr float kMaxGeneratedDepth = 1.25f;
inline constexpr float kMaxGeneratedReach = 0.42f;

// How far the whole design, as laid out, could move up and down (its top thread shortened or
// lengthened) with every part, turned on its threads towards the camera as far as it can
// reach, still within the default view above (kViewSlope); negative where it does not fit.
struct TViewRoom {
  float up = 0;
  float down = 0;
};
TViewRoom ViewRoom(const TMobileDesign& aDesign, const TDesignLayout& aLayout);

// Whether every part of the design, turned on its threads towards the camera as far as it
// can reach, lies within the default view (its room up and down not negative).
bool FitsDefaultView(const TMobileDesign& aDesign, const TDesignLayout& aLayout);

// The constraint rows and bodies of the world a design is built into.
int ConstraintRows(const TMobileDesign& aDesign);
int BodyCount(const TMobileDesign& aDesign);

// The names of the palettes, in the order the generator picks them by.
inline constexpr int kPaletteCount = 5;
const char* PaletteName(int aIndex);

// A mobile designed from aSeed: 3 to 7 levels, 4 to 14 shapes in one palette, balanced, clear,
// within the bounds and the default view above. The same seed gives the same design on every
// system.
TMobileDesign GenerateDesign(std::uint32_t aSeed);

}  // namespace qm::designs
