#pragma once

#include "base/vector3f.h"
#include "physics/ode_types.h"

namespace qm::scenegraph {
class TGLBaseSceneObject;
}

namespace qm::mobiles {

// Adds the force -aFactor * v at the body's centre of mass, v being its linear velocity.
void ApplyLinearDrag(physics::PdxBody aBody, float aFactor);
// Adds -aFactor * v at the body-relative point aRelPoint, v being that point's velocity.
void ApplyPointDrag(physics::PdxBody aBody, const TVector3f& aRelPoint, float aFactor);
// The length of the body's linear velocity.
float GetBodySpeed(physics::PdxBody aBody);
// Whether the body moves slower than 0.01 m/s.
bool IsBodyCalm(physics::PdxBody aBody);
// Sets the object's local matrix to the body's pose: rows 0 to 2 are the columns of the
// body's rotation, row 3 its position.
void CopyBodyPoseToSceneObject(scenegraph::TGLBaseSceneObject& aSceneObject,
                               physics::PdxBody aBody);
// The body's point aRelPoint (in the body's frame) in world coordinates.
TVector3f BodyPointToWorld(physics::PdxBody aBody, const TVector3f& aRelPoint);

}  // namespace qm::mobiles
