/*
 * Keeps an object's local frame and its links in the scene tree. Position, direction, up and scale
 * are what UpdateMatrix builds fMatrix from, while SetMatrix goes the other way and reads them
 * back. The frame's setters renew fMatrix at once, so AbsoluteMatrix can multiply the stored
 * matrices from the object up to the root, and the conversions between local and absolute points
 * rest on that product.
 */
#include "scenegraph/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::scenegraph {

namespace {
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
}

TGLBaseSceneObject::~TGLBaseSceneObject() {
  if (fParent != nullptr) {
    // Without this the parent would keep a pointer to a freed object.
    fParent->RemoveChild(this);
  }
  for (TGLBaseSceneObject* child : fChildren) {
    child->fParent = nullptr;
  }
}

void TGLBaseSceneObject::AddChild(TGLBaseSceneObject* aChild) {
  if (aChild->fParent != nullptr) {
    aChild->fParent->RemoveChild(aChild);
  }
  // A child added again to the same parent was taken out above, so it moves to the end and is not
  // listed twice.
  fChildren.push_back(aChild);
  aChild->fParent = this;
}

void TGLBaseSceneObject::RemoveChild(TGLBaseSceneObject* aChild) {
  const auto it = std::find(fChildren.begin(), fChildren.end(), aChild);
  if (it != fChildren.end()) {
    fChildren.erase(it);
    aChild->fParent = nullptr;
  }
}

void TGLBaseSceneObject::SetPosition(const TVector3f& aPosition) {
  fPosition = aPosition;
  fMatrix.SetRow(3, fPosition, 1.0f);
}

void TGLBaseSceneObject::SetDirection(const TVector3f& aDirection) {
  const TVector3f direction = Normalized(aDirection);
  if (Length(direction) == 0.0f) {
    return;
  }
  TVector3f right = Cross(fUp, direction);
  if (Length(right) < 1e-6f) {
    // Up and the new direction are parallel: keep the old right axis.
    right = Right();
  }
  // Right() reads fUp and fDirection, so the fallback axis has to be taken before either changes.
  // From up (0,1,0) and direction (0,0,1), a new direction (0,1,0) keeps right (1,0,0) and gives
  // up (0,0,-1).
  fDirection = direction;
  fUp = Normalized(Cross(direction, Normalized(right)));
  UpdateMatrix();
}

void TGLBaseSceneObject::SetUp(const TVector3f& aUp) {
  const TVector3f up = Normalized(aUp);
  if (Length(up) == 0.0f) {
    return;
  }
  TVector3f right = Cross(up, fDirection);
  if (Length(right) < 1e-6f) {
    right = Right();
  }
  fUp = up;
  fDirection = Normalized(Cross(Normalized(right), up));
  UpdateMatrix();
}

void TGLBaseSceneObject::SetScale(const TVector3f& aScale) {
  fScale = aScale;
  UpdateMatrix();
}

void TGLBaseSceneObject::Rotate(const TVector3f& aAxis, float aDegrees) {
  // aAxis may refer to fUp or fDirection itself, so the rotation is built before they change.
  const TMatrix4f rotation = RotationMatrix(aAxis, aDegrees * kDegreesToRadians);
  fDirection = Normalized(rotation.TransformVector(fDirection));
  fUp = Normalized(rotation.TransformVector(fUp));
  UpdateMatrix();
}

void TGLBaseSceneObject::SetTurnAngle(float aDegrees) {
  // Turns by the difference only: from 30 to 45 the current axes turn by 15. SetDirection, SetUp
  // and SetMatrix leave the stored angle as it is.
  Rotate(fUp, aDegrees - fTurnAngle);
  fTurnAngle = aDegrees;
}

void TGLBaseSceneObject::SetPitchAngle(float aDegrees) {
  Rotate(Right(), aDegrees - fPitchAngle);
  fPitchAngle = aDegrees;
}

void TGLBaseSceneObject::SetRollAngle(float aDegrees) {
  Rotate(fDirection, aDegrees - fRollAngle);
  fRollAngle = aDegrees;
}

void TGLBaseSceneObject::UpdateMatrix() {
  fMatrix.SetRow(0, Right() * fScale.x, 0.0f);
  fMatrix.SetRow(1, fUp * fScale.y, 0.0f);
  fMatrix.SetRow(2, fDirection * fScale.z, 0.0f);
  fMatrix.SetRow(3, fPosition, 1.0f);
}

void TGLBaseSceneObject::SetMatrix(const TMatrix4f& aMatrix) {
  fMatrix = aMatrix;
  fPosition = aMatrix.Row(3);
  fScale = {Length(aMatrix.Row(0)), Length(aMatrix.Row(1)), Length(aMatrix.Row(2))};
  fUp = Normalized(aMatrix.Row(1));
  fDirection = Normalized(aMatrix.Row(2));
}

TMatrix4f TGLBaseSceneObject::AbsoluteMatrix() const {
  TMatrix4f result = fMatrix;
  for (const TGLBaseSceneObject* p = fParent; p != nullptr; p = p->fParent) {
    // Points are row vectors, so the object's own matrix stands on the left and each further
    // ancestor is multiplied on the right.
    result = result * p->fMatrix;
  }
  return result;
}

TVector3f TGLBaseSceneObject::AbsolutePosition() const {
  return AbsoluteMatrix().Row(3);
}

TVector3f TGLBaseSceneObject::LocalToAbsolute(const TVector3f& aPoint) const {
  return AbsoluteMatrix().TransformPoint(aPoint);
}

TVector3f TGLBaseSceneObject::AbsoluteToLocal(const TVector3f& aPoint) const {
  return InvertAffine(AbsoluteMatrix()).TransformPoint(aPoint);
}

}  // namespace qm::scenegraph
