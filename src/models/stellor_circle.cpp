/*
 * Draws a ring as a disk with a hole and sends its drag and wind to one rim point, which follows
 * the disk's outer radius.
 */
#include "models/stellor_circle.h"

#include "mobiles/body_helpers.h"
#include "mobiles/mobile.h"
#include "mobiles/mobile_data.h"
#include "physics/ode.h"

namespace qm::models {

TStellorCircle::TStellorCircle(mobiles::TMobile* aOwner, float aRadius, float aMass)
    : TMobilePartSingleODEBodyAndGeom(aOwner, std::make_unique<scenegraph::TGLDisk>()) {
  scenegraph::TGLDisk* disk = Disk();
  disk->OuterRadius = aRadius;
  // The radius has to exceed 0.006 to leave a hole; the smallest ring, 0.037, keeps one of 0.031.
  disk->InnerRadius = aRadius - 0.006f;
  disk->Slices = 64;
  disk->Material.MaterialLibrary = &aOwner->MobileData()->glMaterialsStellor();
  disk->Material.LibMaterialName = "Circle";
  SetBoxMass(aMass, aRadius, aRadius, 0.001f);
}

void TStellorCircle::ApplyAirResistance() {
  mobiles::ApplyPointDrag(ODEBody(), RimPoint(), 0.0003f);
}

void TStellorCircle::ApplyWind() {
  ApplyWindAt(RimPoint());
}

}  // namespace qm::models
