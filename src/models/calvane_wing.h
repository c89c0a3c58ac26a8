#pragma once

#include <memory>

#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/free_form.h"

namespace qm::models {

enum TWingColor { wcBlack, wcGrey, wcRed, wcYellow };

// A wing of the Calvane mobile: the one wing mesh, fitted to 0.125 x 0.1 x 0.03 and rolled by
// 45 degrees, in one of four colours. Its body carries a box of 4 g from the body's origin to
// the far corner of that size. Drag and wind act at the body's origin.
class TCalvaneWing : public mobiles::TMobilePartSingleODEBodyAndGeom {
 public:
  // Loads the mesh; a mesh file that cannot be read raises scenegraph::EMeshFileError.
  TCalvaneWing(mobiles::TMobile* aOwner, TWingColor aColor);
  ~TCalvaneWing() override;

  scenegraph::TGLDummyCube* DummyCube() const {
    return static_cast<scenegraph::TGLDummyCube*>(Geometry());
  }
  scenegraph::TGLFreeForm* Wing() const { return fWing.get(); }
  float GetAirResistanceFactor() const override { return 0.001f; }

  // The material of each colour.
  static const char* MaterialName(TWingColor aColor);

 private:
  std::unique_ptr<scenegraph::TGLFreeForm> fWing;
};

}  // namespace qm::models
