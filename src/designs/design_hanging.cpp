#include "designs/design_hanging.h"

#include <algorithm>

#include "designs/design_generator.h"

namespace qm::designs {

float DesignTop(const TMobileDesign& aDesign, const TDesignLayout& aLayout) {
  float top = aLayout.bottom;
  for (size_t i = 0; i < aLayout.arms.size(); ++i) {
    const TPlacedArm& placed = aLayout.arms[i];
    top = std::max({top, placed.anchor.y, placed.origin.y + aDesign.arms[i].rise});
  }
  for (const TPlacedShape& placed : aLayout.shapes) {
    top = std::max(top, placed.joint.y);
  }
  return top;
}

float CeilingDrop(const TMobileDesign& aDesign, const TDesignLayout& aLayout) {
  if (FitsDefaultView(aDesign, aLayout)) {
    return 0.0f;
  }
  // The drops that fit, in steps of half a centimetre over a reach wider than any design's
  // height; the middle of them leaves the most room above and below.
  constexpr int kSteps = 400;
  constexpr float kStep = 0.005f;
  int first = kSteps + 1;
  int last = -kSteps - 1;
  for (int i = -kSteps; i <= kSteps; ++i) {
    if (FitsDefaultView(aDesign, LoweredLayout(aLayout, static_cast<float>(i) * kStep))) {
      first = std::min(first, i);
      last = std::max(last, i);
    }
  }
  if (first <= last) {
    return static_cast<float>(first + last) / 2 * kStep;
  }
  // Too tall for the view: its middle at the camera's height.
  const float middle = (DesignTop(aDesign, aLayout) + aLayout.bottom) / 2;
  return kViewCameraDrop + middle;
}

TDesignLayout LoweredLayout(TDesignLayout aLayout, float aDrop) {
  const TVector3f down{0, aDrop, 0};
  for (TPlacedArm& placed : aLayout.arms) {
    placed.threadTop = placed.threadTop - down;
    placed.anchor = placed.anchor - down;
    placed.origin = placed.origin - down;
  }
  for (TPlacedShape& placed : aLayout.shapes) {
    placed.joint = placed.joint - down;
    placed.centre = placed.centre - down;
  }
  aLayout.bottom -= aDrop;
  return aLayout;
}

}  // namespace qm::designs
