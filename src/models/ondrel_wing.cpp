/*
 * Builds a wing from one row of a table that gives its mesh file, size and mass. The same row
 * later yields the point at which the overridden drag and wind act, so changing a row alters both
 * the look and the motion of that wing.
 */
#include "models/ondrel_wing.h"

#include "mobiles/body_helpers.h"
#include "mobiles/mobile.h"
#include "mobiles/mobile_data.h"
#include "physics/ode.h"

namespace qm::models {

const TWingFormData& TOndrelWing::FormData(TWingForm aWingForm) {
  static const TWingFormData kForms[] = {
      {"Wing1.obj", 0.483f, 0.048f, 0.001f},     {"Wing2.obj", 0.429f, 7.0f / 150, 0.001f},
      {"Wing3.obj", 0.347f, 6.2f / 150, 0.001f}, {"Wing4.obj", 0.291f, 4.9f / 150, 0.001f},
      {"Wing5.obj", 0.238f, 4.6f / 150, 0.001f}, {"Wing6.obj", 0.177f, 3.4f / 150, 0.001f},
      {"Wing7.obj", 0.155f, 0.02f, 0.001f},      {"Wing8.obj", 0.106f, 2.6f / 150, 0.001f},
  };
  // The enum value is the row's index, so rows and enumerators keep the same order.
  return kForms[aWingForm];
}

TOndrelWing::TOndrelWing(mobiles::TMobile* aOwner, TWingForm aWingForm)
    : TMobilePartSingleODEBodyAndGeom(aOwner, std::make_unique<scenegraph::TGLDummyCube>()),
      fWing(std::make_unique<scenegraph::TGLFreeForm>()),
      fWingForm(aWingForm) {
  DummyCube()->AddChild(fWing.get());
  const mobiles::TMobileData* data = aOwner->MobileData();
  const TWingFormData& form = Form();
  fWing->Material.MaterialLibrary = &data->glMaterialsOndrel();
  fWing->Material.LibMaterialName = "Wing";
  fWing->LoadFromFile(data->GetMobileMeshFileName("Ondrel", form.meshFile));
  fWing->ScaleToSize({2 * form.L, 2 * form.H, 2 * 0.001f});
  // Moves the mesh's own origin to the -x edge of the mass box, at -0.2415 for the first form.
  // TMobileOndrel counts on this when it adds L / 2 to a wing's start.
  fWing->SetPosition({-form.L / 2, 0, 0});
  physics::dMass mass;
  physics::dMassSetBoxTotal(&mass, form.M, form.L, form.H, 0.001f);
  physics::dBodySetMass(ODEBody(), &mass);
}

// The mesh goes before the dummy cube it hangs under.
TOndrelWing::~TOndrelWing() {
  fWing.reset();
}

void TOndrelWing::ApplyAirResistance() {
  // The factor is written out here, so a change to GetAirResistanceFactor does not reach this
  // drag.
  mobiles::ApplyPointDrag(ODEBody(), ForcePoint(), 0.0001f);
}

void TOndrelWing::ApplyWind() {
  ApplyWindAt(ForcePoint());
}

}  // namespace qm::models
