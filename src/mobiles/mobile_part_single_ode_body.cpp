/*
 * Ties a part to one ODE body and, in the second class, to one scene object. SetPosition writes to
 * both; after that the body leads, and UpdateGeometry carries its pose to the scene object.
 */
#include "mobiles/mobile_part_single_ode_body.h"

#include "mobiles/body_helpers.h"
#include "mobiles/mobile.h"
#include "physics/ode.h"
#include "scenegraph/dummy_cube.h"

namespace qm::mobiles {

using namespace physics;

TMobilePartSingleODEBody::TMobilePartSingleODEBody(TMobile* aOwner)
    : TMobilePart(aOwner), fODEBody(dBodyCreate(aOwner->ODEWorld())) {}

TMobilePartSingleODEBody::~TMobilePartSingleODEBody() {
  DestroyBody();
}

void TMobilePartSingleODEBody::DestroyBody() {
  // The derived destructor has already called this when the base destructor calls it again; the
  // null test keeps the body from being destroyed twice.
  if (fODEBody != nullptr) {
    dBodyDestroy(fODEBody);
    fODEBody = nullptr;
  }
}

void TMobilePartSingleODEBody::SetBoxMass(float aMass, float aSizeX, float aSizeY, float aSizeZ) {
  dMass mass;
  dMassSetBoxTotal(&mass, aMass, aSizeX, aSizeY, aSizeZ);
  // Moving the box adds mass times squared distance to the inertia. For mass 0.3 and sizes 0.4 by
  // 0.2, the value about z grows from 0.005 by 0.3 * (0.04 + 0.01) = 0.015 to 0.02.
  dMassTranslate(&mass, aSizeX / 2, aSizeY / 2, aSizeZ / 2);
  // The library takes the body's origin as its centre of mass; a build with checks refuses
  // a mass centred elsewhere. The translation's larger inertia stays.
  mass.c[0] = mass.c[1] = mass.c[2] = 0.0f;
  dBodySetMass(fODEBody, &mass);
}

TMobilePartSingleODEBodyAndGeom::TMobilePartSingleODEBodyAndGeom(
    TMobile* aOwner, std::unique_ptr<scenegraph::TGLBaseSceneObject> aGeometry)
    : TMobilePartSingleODEBody(aOwner), fGeometry(std::move(aGeometry)) {
  aOwner->MobileRoot()->AddChild(fGeometry.get());
}

TMobilePartSingleODEBodyAndGeom::~TMobilePartSingleODEBodyAndGeom() {
  fGeometry.reset();
  DestroyBody();
}

void TMobilePartSingleODEBodyAndGeom::UpdateGeometry() {
  CopyBodyPoseToSceneObject(*fGeometry, ODEBody());
}

void TMobilePartSingleODEBodyAndGeom::SetPosition(float x, float y, float z) {
  fGeometry->SetPosition({x, y, z});
  dBodySetPosition(ODEBody(), x, y, z);
}

TVector3f TMobilePartSingleODEBodyAndGeom::GetPosition() const {
  // After a world step this still gives the old place until UpdateGeometry has run.
  return fGeometry->Position();
}

}  // namespace qm::mobiles
