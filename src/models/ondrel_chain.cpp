/*
 * Builds three small tori under one upright dummy cube, so moving the cube moves the whole chain.
 */
#include "models/ondrel_chain.h"

#include "mobiles/mobile.h"
#include "mobiles/mobile_data.h"

namespace qm::models {

TOndrelChain::TOndrelChain(mobiles::TMobile* aOwner)
    : TMobileSingleGeometry(aOwner, std::make_unique<scenegraph::TGLDummyCube>()) {
  DummyCube()->SetUp({0, 1, 0});
  for (size_t k = 0; k < fRings.size(); ++k) {
    fRings[k] = std::make_unique<scenegraph::TGLTorus>();
    scenegraph::TGLTorus* ring = fRings[k].get();
    DummyCube()->AddChild(ring);
    ring->Material.MaterialLibrary = &aOwner->MobileData()->glMaterialsOndrel();
    ring->Material.LibMaterialName = "Ring";
    ring->Rings = 6;
    ring->Sides = 5;
    ring->MajorRadius = 0.003f;
    ring->MinorRadius = 0.0005f;
    ring->SetTurnAngle(k == 1 ? 0.0f : 90.0f);
    // A ring is 0.007 across but the step is 0.0055, so neighbours reach 0.0015 into each other.
    // The middle one's different turn lets them interlock.
    ring->SetPosition({0, -0.0055f * static_cast<float>(k), 0});
  }
}

// The rings go before the dummy cube they hang under.
TOndrelChain::~TOndrelChain() {
  for (auto& ring : fRings) {
    ring.reset();
  }
}

}  // namespace qm::models
