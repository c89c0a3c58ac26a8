/*
 * Builds a part whose drawn sphere and solid-sphere mass share one radius, while motion and forces
 * come from the base classes.
 */
#include "mobiles/mobile_ball.h"

#include "physics/ode.h"

namespace qm::mobiles {

TMobileBall::TMobileBall(TMobile* aOwner, float aRadius, float aMass, float aAirResistanceFactor,
                         const scenegraph::TGLMaterialLibrary* aMaterialLib,
                         const std::string& aMaterialName)
    : TMobilePartSingleODEBodyAndGeom(aOwner, std::make_unique<scenegraph::TGLSphere>()),
      fAirResistance(aAirResistanceFactor) {
  scenegraph::TGLSphere* sphere = Sphere();
  sphere->Radius = aRadius;
  sphere->Slices = 32;
  sphere->Stacks = 32;
  sphere->Material.MaterialLibrary = aMaterialLib;
  sphere->Material.LibMaterialName = aMaterialName;
  physics::dMass mass;
  // ODE's Total form takes the mass itself, not a density, so the radius affects only the inertia.
  physics::dMassSetSphereTotal(&mass, aMass, aRadius);
  physics::dBodySetMass(ODEBody(), &mass);
}

}  // namespace qm::mobiles
