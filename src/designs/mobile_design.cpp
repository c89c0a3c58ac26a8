#include "designs/mobile_design.h"

#include <array>
#include <numbers>

namespace qm::designs {

namespace {

constexpr std::array<const char*, 5> kShapeNames = {"ball", "disc", "ring", "wing", "leaf"};
constexpr std::array<const char*, 3> kFinishNames = {"matte", "glossy", "metal"};
constexpr std::array<const char*, 2> kArmNames = {"bow", "rod"};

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

float ShapeVolume(TShapeKind aKind, float aSize) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr float kPlate = 0.003f;
  switch (aKind) {
    case shBall:
      return 4.0f / 3.0f * pi * aSize * aSize * aSize;
    case shDisc:
      return pi * aSize * aSize * kPlate;
    case shRing: {
      const float tube = aSize / 5.0f;
      return 2.0f * pi * pi * aSize * tube * tube;
    }
    case shWing:
    case shLeaf:
      return 2.0f * aSize * aSize * kPlate;
  }
  return 0.0f;
}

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
