#pragma once

#include "base/vector3f.h"
#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/pipe.h"

namespace qm::designs {

// A thread of a design as one straight body, held by a ball joint at each end (6 constraint
// rows, where the mobiles' chain of eight bodies takes 27). Under the weight below it a
// thread hangs straight, so the chain's bends add nothing but cost to a world step whose
// price grows with the cube of its rows, and its light links, each carrying all below, let
// their joints part under a large mobile. Its mass, inertia and drag are the chain's summed:
// a cylinder of density 0.1 and radius 0.1 along its length, drag 8 x 0.0005. Like the chain
// it feels no wind, takes no settling drag and counts as calm.
class TDesignThread : public mobiles::TMobilePartSingleODEBodyAndGeom {
 public:
  // A thread from aTop down to aBottom (two different points of the physics frame).
  TDesignThread(mobiles::TMobile* aOwner, const TVector3f& aTop, const TVector3f& aBottom);

  scenegraph::TGLPipe* Pipe() const { return fPipe; }

  void ApplySettlingDamping() override {}
  void ApplyAirResistance() override;
  void ApplyWind() override {}
  bool GetIsCalmed() override { return true; }

 private:
  scenegraph::TGLPipe* fPipe;  // the geometry, owned by the base
};

}  // namespace qm::designs
