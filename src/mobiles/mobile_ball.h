#pragma once

#include <string>

#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/material_library.h"
#include "scenegraph/sphere.h"

namespace qm::mobiles {

// A ball: a sphere of a library material with the mass of a solid sphere.
class TMobileBall : public TMobilePartSingleODEBodyAndGeom {
 public:
  TMobileBall(TMobile* aOwner, float aRadius, float aMass, float aAirResistanceFactor,
              const scenegraph::TGLMaterialLibrary* aMaterialLib, const std::string& aMaterialName);

  scenegraph::TGLSphere* Sphere() const { return static_cast<scenegraph::TGLSphere*>(Geometry()); }
  float GetAirResistanceFactor() const override { return fAirResistance; }

 private:
  float fAirResistance;
};

}  // namespace qm::mobiles
