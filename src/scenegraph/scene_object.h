#pragma once

#include <string>
#include <vector>

#include "base/vector3f.h"
#include "scenegraph/matrix.h"

namespace qm::scenegraph {

// An object of the scene: a frame of its own relative to its parent, and children.
//
// The frame: Position; Direction is the local +z axis, Up the local +y axis and
// right = Up x Direction the local +x axis; Scale scales the three axes. The local matrix has
// the rows right*sx, up*sy, direction*sz and position. Turn turns about the local y axis,
// pitch about x and roll about z, in degrees, right-handed.
//
// The tree does not own: whoever creates an object owns it. Freeing an object takes it out of
// its parent's children; freeing a parent leaves its children without a parent.
class TGLBaseSceneObject {
 public:
  TGLBaseSceneObject() = default;
  virtual ~TGLBaseSceneObject();
  TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
  TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;

  std::string Name;

  // The tree.
  TGLBaseSceneObject* Parent() const { return fParent; }
  int Count() const { return static_cast<int>(fChildren.size()); }
  TGLBaseSceneObject* Children(int aIndex) const {
    return fChildren.at(static_cast<size_t>(aIndex));
  }
  // Appends aChild to the children, taking it from its former parent.
  void AddChild(TGLBaseSceneObject* aChild);
  void RemoveChild(TGLBaseSceneObject* aChild);

  // The frame.
  const TVector3f& Position() const { return fPosition; }
  void SetPosition(const TVector3f& aPosition);
  const TVector3f& Direction() const { return fDirection; }
  // Sets the local +z axis; Up is turned to stay perpendicular to it.
  void SetDirection(const TVector3f& aDirection);
  const TVector3f& Up() const { return fUp; }
  // Sets the local +y axis; Direction is turned to stay perpendicular to it.
  void SetUp(const TVector3f& aUp);
  TVector3f Right() const { return Cross(fUp, fDirection); }
  const TVector3f& Scale() const { return fScale; }
  void SetScale(const TVector3f& aScale);

  float TurnAngle() const { return fTurnAngle; }
  float RollAngle() const { return fRollAngle; }
  void SetTurnAngle(float aDegrees);
  void SetPitchAngle(float aDegrees);
  void SetRollAngle(float aDegrees);

  // Advances whatever the object animates by itself (the scene's progress calls it for every
  // object, parents before children).
  virtual void DoProgress(double aDeltaTime) {}

  bool Visible() const { return fVisible; }
  void SetVisible(bool aVisible) { fVisible = aVisible; }

  const TMatrix4f& Matrix() const { return fMatrix; }
  // Sets the local matrix as given; position, axes and scale are read back from it.
  void SetMatrix(const TMatrix4f& aMatrix);
  TMatrix4f AbsoluteMatrix() const;
  TVector3f AbsolutePosition() const;
  TVector3f LocalToAbsolute(const TVector3f& aPoint) const;
  TVector3f AbsoluteToLocal(const TVector3f& aPoint) const;

 private:
  void Rotate(const TVector3f& aAxis, float aDegrees);
  void UpdateMatrix();

  TGLBaseSceneObject* fParent = nullptr;
  std::vector<TGLBaseSceneObject*> fChildren;

  TVector3f fPosition{0, 0, 0};
  TVector3f fDirection{0, 0, 1};
  TVector3f fUp{0, 1, 0};
  TVector3f fScale{1, 1, 1};
  float fTurnAngle = 0;
  float fPitchAngle = 0;
  float fRollAngle = 0;
  bool fVisible = true;
  TMatrix4f fMatrix;
};

}  // namespace qm::scenegraph
