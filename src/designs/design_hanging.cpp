#include "designs/design_hanging.h"

#include <algorithm>
#include <cmath>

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
  // height: lowering the design by a drop adds it to its room above and takes it from its room
  // below. The middle of them leaves the most room above and below.
  constexpr float kSteps = 400;
  constexpr float kStep = 0.005f;
  const TViewRoom room = ViewRoom(aDesign, aLayout);
  const int first = static_cast<int>(std::max(-kSteps, std::ceil(-room.up / kStep)));
  const int last = static_cast<int>(std::min(kSteps, std::floor(room.down / kStep)));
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
