#pragma once

#include <memory>

#include "designs/mobile_design.h"
#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/free_form.h"

namespace qm::designs {

// A disc, ring, wing or leaf of a design: one body whose scene object lies in the x-y plane,
// centred on the body. (A ball is the mobiles' own ball.)
class TDesignShapePart : public mobiles::TMobilePartSingleODEBodyAndGeom {
 public:
  TDesignShapePart(mobiles::TMobile* aOwner, const TDesignShape& aShape);
  ~TDesignShapePart() override;

  float GetAirResistanceFactor() const override { return fAirResistance; }
  // The mesh of a wing or leaf; nullptr for a disc or ring.
  scenegraph::TGLFreeForm* Mesh() const { return fMesh.get(); }

 private:
  float fAirResistance;
  std::unique_ptr<scenegraph::TGLFreeForm> fMesh;
};

// Sets a scene object's look from a design's colour and finish.
void SetDesignLook(scenegraph::TGLMaterial& aMaterial, TColor aColor, TFinish aFinish);

}  // namespace qm::designs
