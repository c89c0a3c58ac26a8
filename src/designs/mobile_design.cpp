/*
 * Translates between the enums of a design and their names in files, and works out volumes and
 * default masses. Both directions of the name lookup share the same tables, and the mass
 * arithmetic stays in double until a final rounding to float.
 */
#include "designs/mobile_design.h"

#include <array>
#include <charconv>
#include <numbers>

namespace qm::designs {

namespace {

// Each table follows the order of its enum, since the enum value is the index; a new kind must
// take the same place in both.
constexpr std::array<const char*, 5> kShapeNames = {"ball", "disc", "ring", "wing", "leaf"};
constexpr std::array<const char*, 3> kFinishNames = {"matte", "glossy", "metal"};
constexpr std::array<const char*, 2> kArmNames = {"bow", "rod"};

// Matches exactly, case included, and leaves aValue untouched when no name fits.
template <typename T, size_t N>
bool FromName(const std::array<const char*, N>& aNames, const std::string& aName, T& aValue) {
  for (size_t i = 0; i < N; ++i) {
    if (aName == aNames[i]) {
      aValue = static_cast<T>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

float RoundedMass(double aMass) {
  // Seven significant digits are all a float holds; from_chars gives the float nearest them.
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, aMass, std::chars_format::general, 7);
  // The plain cast remains if from_chars fails, as it then leaves its target unchanged. For a
  // width of 0.3 the product is about 0.00120000005, written as 0.0012 and read back as the float
  // nearest that.
  float mass = static_cast<float>(aMass);
  std::from_chars(text, written.ptr, mass);
  return mass;
}

float DefaultArmMass(float aWidth) {
  return RoundedMass(kDefaultArmMassPerMetre * static_cast<double>(aWidth));
}

double PreciseShapeVolume(TShapeKind aKind, float aSize) {
  constexpr double pi = std::numbers::pi;
  constexpr double kPlate = 0.003;
  const double size = aSize;
  switch (aKind) {
    case shBall:
      return 4.0 / 3.0 * pi * size * size * size;
    case shDisc:
      return pi * size * size * kPlate;
    // A torus, 2 pi^2 R r^2: a radius of 0.05 gives a tube of 0.01 and about 0.0000987 cubic
    // metres.
    case shRing: {
      const double tube = size / 5.0;
      return 2.0 * pi * pi * size * tube * tube;
    }
    case shWing:
    case shLeaf:
      return 2.0 * size * size * kPlate;
  }
  // Reached only by a value outside the enum.
  return 0.0;
}

float ShapeVolume(TShapeKind aKind, float aSize) {
  return static_cast<float>(PreciseShapeVolume(aKind, aSize));
}

// A value outside the table makes at() throw std::out_of_range, here and in the two functions
// below.
const char* ShapeKindName(TShapeKind aKind) {
  return kShapeNames.at(static_cast<size_t>(aKind));
}
const char* FinishName(TFinish aFinish) {
  return kFinishNames.at(static_cast<size_t>(aFinish));
}
const char* ArmKindName(TArmKind aKind) {
  return kArmNames.at(static_cast<size_t>(aKind));
}
bool ShapeKindFromName(const std::string& aName, TShapeKind& aKind) {
  return FromName(kShapeNames, aName, aKind);
}
bool FinishFromName(const std::string& aName, TFinish& aFinish) {
  return FromName(kFinishNames, aName, aFinish);
}
bool ArmKindFromName(const std::string& aName, TArmKind& aKind) {
  return FromName(kArmNames, aName, aKind);
}

}  // namespace qm::designs
