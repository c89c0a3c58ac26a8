#pragma once

#include "mobiles/mobile_part_single_ode_body.h"
#include "scenegraph/disk.h"

namespace qm::models {

// A flat ring of the Stellor mobile: a band 0.006 wide in its x-y plane, centred on the
// body's origin. Drag and wind act at one point of its rim, so wind both pushes and turns it.
class TStellorCircle : public mobiles::TMobilePartSingleODEBodyAndGeom {
 public:
  TStellorCircle(mobiles::TMobile* aOwner, float aRadius, float aMass);

  scenegraph::TGLDisk* Disk() const { return static_cast<scenegraph::TGLDisk*>(Geometry()); }
  float GetAirResistanceFactor() const override { return 0.0003f; }
  void ApplyAirResistance() override;
  void ApplyWind() override;

 private:
  TVector3f RimPoint() const { return {Disk()->OuterRadius, 0, 0}; }
};

}  // namespace qm::models
