#pragma once

#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/sphere.h"

namespace qm::mobiles {

// A weight: an invisible small sphere that only adds mass.
class TMobileWeight : public TMobilePartSingleODEBodyAndGeom {
 public:
  TMobileWeight(TMobile* aOwner, float aMass, float aAirResistanceFactor);

  scenegraph::TGLSphere* Sphere() const { return static_cast<scenegraph::TGLSphere*>(Geometry()); }
  float GetAirResistanceFactor() const override { return fAirResistance; }

 private:
  float fAirResistance;
};

}  // namespace qm::mobiles
