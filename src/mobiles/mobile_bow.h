#pragma once

#include <string>

#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/material_library.h"
#include "scenegraph/pipe.h"

namespace qm::mobiles {

// A bow: a thin wire arch in the x-y plane of its own frame, from its left end (the origin)
// up to aHeight in the middle and down to (aWidth, 0, 0). Its air resistance factor stays 0.
class TMobileBow : public TMobilePartSingleODEBodyAndGeom {
 public:
  TMobileBow(TMobile* aOwner, float aWidth, float aHeight, float aBowMass,
             const scenegraph::TGLMaterialLibrary* aMaterialLib, const std::string& aMaterialName);

  scenegraph::TGLPipe* Pipe() const { return static_cast<scenegraph::TGLPipe*>(Geometry()); }
};

}  // namespace qm::mobiles
