#pragma once

#include <memory>

#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/free_form.h"

namespace qm::models {

enum TWingForm { wf1, wf2, wf3, wf4, wf5, wf6, wf7, wf8 };

// A form's mesh file and measures: L and H set the mesh's size (2L by 2H by 0.002), the mass
// box (L by H by 0.001, centred) and the point (L, 0, 0) where drag and wind act.
struct TWingFormData {
  const char* meshFile;
  float L;
  float H;
  float M;
};

// A long, thin wing of the Ondrel mobile. Its mesh starts L/2 to the -x side of the body's
// origin, where the wing below hangs.
class TOndrelWing : public mobiles::TMobilePartSingleODEBodyAndGeom {
 public:
  // Loads the mesh; a mesh file that cannot be read raises scenegraph::EMeshFileError.
  TOndrelWing(mobiles::TMobile* aOwner, TWingForm aWingForm);
  ~TOndrelWing() override;

  static const TWingFormData& FormData(TWingForm aWingForm);

  TWingForm WingForm() const { return fWingForm; }
  const TWingFormData& Form() const { return FormData(fWingForm); }
  scenegraph::TGLDummyCube* DummyCube() const {
    return static_cast<scenegraph::TGLDummyCube*>(Geometry());
  }
  scenegraph::TGLFreeForm* Wing() const { return fWing.get(); }

  float GetAirResistanceFactor() const override { return 0.0001f; }
  void ApplyAirResistance() override;
  void ApplyWind() override;

 private:
  TVector3f ForcePoint() const { return {Form().L, 0, 0}; }

  std::unique_ptr<scenegraph::TGLFreeForm> fWing;
  TWingForm fWingForm;
};

}  // namespace qm::models
