/*
 * Sets the hidden sphere's radius and its body's mass from the same 0.01, so shape and inertia
 * agree; aMass is the total mass, not a density.
 */
#include "mobiles/mobile_weight.h"

#include "physics/ode.h"

namespace qm::mobiles {

TMobileWeight::TMobileWeight(TMobile* aOwner, float aMass, float aAirResistanceFactor)
    : TMobilePartSingleODEBodyAndGeom(aOwner, std::make_unique<scenegraph::TGLSphere>()),
      fAirResistance(aAirResistanceFactor) {
  scenegraph::TGLSphere* sphere = Sphere();
  sphere->SetVisible(false);
  sphere->Radius = 0.01f;
  physics::dMass mass;
  physics::dMassSetSphereTotal(&mass, aMass, 0.01f);
  physics::dBodySetMass(ODEBody(), &mass);
}

}  // namespace qm::mobiles
