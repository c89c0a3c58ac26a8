#pragma once

#include "base/vector3f.h"
#include "mobiles/mobile_part.h"

namespace qm::designs {

// The fixed point a design's top thread hangs from: a part without a body, so that a ball
// joint to it holds the thread to the static world. It feels no wind or drag, is always
// calm, and has nothing to draw.
class TDesignCeiling : public mobiles::TMobilePart {
 public:
  using TMobilePart::TMobilePart;

  physics::PdxBody GetODEBody() const override { return nullptr; }
  void SetPosition(float x, float y, float z) override { fPosition = {x, y, z}; }
  using TMobilePart::SetPosition;
  TVector3f GetPosition() const override { return fPosition; }

  void UpdateGeometry() override {}
  void ApplySettlingDamping() override {}
  void ApplyAirResistance() override {}
  void ApplyWind() override {}
  bool GetIsCalmed() override { return true; }

 private:
  TVector3f fPosition;
};

}  // namespace qm::designs
