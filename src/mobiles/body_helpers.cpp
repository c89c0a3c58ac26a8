/*
 * Links ODE bodies to the scene: drag forces, speed tests and conversions of a body's pose. ODE
 * stores a rotation as three rows of four numbers, so row i, column j is r[i * 4 + j]. Forces only
 * add to what ODE gathers for the next step and then clears, so drag must be applied anew before
 * each step.
 */
#include "mobiles/body_helpers.h"

#include "physics/ode.h"
#include "scenegraph/scene_object.h"

namespace qm::mobiles {

using namespace physics;

void ApplyLinearDrag(PdxBody aBody, float aFactor) {
  const dReal* v = dBodyGetLinearVel(aBody);
  dBodyAddForce(aBody, -aFactor * v[0], -aFactor * v[1], -aFactor * v[2]);
}

void ApplyPointDrag(PdxBody aBody, const TVector3f& aRelPoint, float aFactor) {
  dVector3 v;
  // The point's velocity includes the body's spin, so the force applied there also brakes
  // rotation.
  dBodyGetRelPointVel(aBody, aRelPoint.x, aRelPoint.y, aRelPoint.z, v);
  dBodyAddForceAtRelPos(aBody, -aFactor * v[0], -aFactor * v[1], -aFactor * v[2], aRelPoint.x,
                        aRelPoint.y, aRelPoint.z);
}

float GetBodySpeed(PdxBody aBody) {
  const dReal* v = dBodyGetLinearVel(aBody);
  return Length(TVector3f{v[0], v[1], v[2]});
}

bool IsBodyCalm(PdxBody aBody) {
  return GetBodySpeed(aBody) < 0.01f;
}

void CopyBodyPoseToSceneObject(scenegraph::TGLBaseSceneObject& aSceneObject, PdxBody aBody) {
  const dReal* r = dBodyGetRotation(aBody);
  const dReal* p = dBodyGetPosition(aBody);
  scenegraph::TMatrix4f m;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Swapping the indexes transposes the rotation: row 0 receives r[0], r[4] and r[8], the
      // body's x axis in world coordinates.
      m.m[i][j] = r[j * 4 + i];
    }
    m.m[i][3] = 0.0f;
  }
  m.SetRow(3, {p[0], p[1], p[2]}, 1.0f);
  aSceneObject.SetMatrix(m);
}

TVector3f BodyPointToWorld(PdxBody aBody, const TVector3f& aRelPoint) {
  const dReal* r = dBodyGetRotation(aBody);
  const dReal* p = dBodyGetPosition(aBody);
  return {p[0] + r[0] * aRelPoint.x + r[1] * aRelPoint.y + r[2] * aRelPoint.z,
          p[1] + r[4] * aRelPoint.x + r[5] * aRelPoint.y + r[6] * aRelPoint.z,
          p[2] + r[8] * aRelPoint.x + r[9] * aRelPoint.y + r[10] * aRelPoint.z};
}

}  // namespace qm::mobiles
