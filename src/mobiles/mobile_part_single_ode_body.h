#pragma once

#include <memory>

#include "mobiles/mobile_part.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::mobiles {

// A part with exactly one body, created in its owner's world.
class TMobilePartSingleODEBody : public TMobilePart {
 public:
  explicit TMobilePartSingleODEBody(TMobile* aOwner);
  ~TMobilePartSingleODEBody() override;

  physics::PdxBody GetODEBody() const override { return fODEBody; }

  // A solid box of total mass aMass whose corner is the body's origin and which reaches to
  // (aSizeX, aSizeY, aSizeZ) of the body's frame. The body's origin stays its centre of mass:
  // the box's offset only enlarges the inertia.
  void SetBoxMass(float aMass, float aSizeX, float aSizeY, float aSizeZ);

 protected:
  // Destroys the body now (the destructor then does nothing more).
  void DestroyBody();

 private:
  physics::PdxBody fODEBody = nullptr;
};

// A part with one body and one scene object under the mobile's root. The subclass makes the
// scene object and hands it to the constructor; the part frees it before its body.
class TMobilePartSingleODEBodyAndGeom : public TMobilePartSingleODEBody {
 public:
  TMobilePartSingleODEBodyAndGeom(TMobile* aOwner,
                                  std::unique_ptr<scenegraph::TGLBaseSceneObject> aGeometry);
  ~TMobilePartSingleODEBodyAndGeom() override;

  scenegraph::TGLBaseSceneObject* Geometry() const { return fGeometry.get(); }

  // The scene object takes the body's pose.
  void UpdateGeometry() override;
  // Puts the scene object and the body at the same point; the rotation stays.
  void SetPosition(float x, float y, float z) override;
  using TMobilePart::SetPosition;
  // The scene object's position.
  TVector3f GetPosition() const override;

 private:
  std::unique_ptr<scenegraph::TGLBaseSceneObject> fGeometry;
};

}  // namespace qm::mobiles
