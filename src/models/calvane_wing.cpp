/*
 * Hangs the wing mesh under a dummy cube, which is the part's geometry, so that scaling and
 * rolling the mesh leave the cube's own axes as they are. The box mass repeats the mesh's three
 * sizes by hand, so a change to one needs the same change in the other.
 */
#include "models/calvane_wing.h"

#include "mobiles/mobile.h"
#include "mobiles/mobile_data.h"

namespace qm::models {

const char* TCalvaneWing::MaterialName(TWingColor aColor) {
  switch (aColor) {
    case wcBlack:
      return "WingBlack";
    case wcGrey:
      return "WingGrey";
    case wcRed:
      return "WingRed";
    case wcYellow:
      return "WingYellow";
  }
  // Reached by a value outside the enum, which is then shown in black.
  return "WingBlack";
}

TCalvaneWing::TCalvaneWing(mobiles::TMobile* aOwner, TWingColor aColor)
    : TMobilePartSingleODEBodyAndGeom(aOwner, std::make_unique<scenegraph::TGLDummyCube>()),
      fWing(std::make_unique<scenegraph::TGLFreeForm>()) {
  DummyCube()->AddChild(fWing.get());
  const mobiles::TMobileData* data = aOwner->MobileData();
  fWing->LoadFromFile(data->GetMobileMeshFileName("Calvane", "Wing.obj"));
  fWing->Material.MaterialLibrary = &data->glMaterialsCalvane();
  fWing->Material.LibMaterialName = MaterialName(aColor);
  fWing->ScaleToSize({0.125f, 0.1f, 0.03f});
  fWing->SetRollAngle(45.0f);
  SetBoxMass(0.004f, 0.125f, 0.1f, 0.03f);
}

// The mesh goes before the dummy cube it hangs under.
TCalvaneWing::~TCalvaneWing() {
  fWing.reset();
}

}  // namespace qm::models
