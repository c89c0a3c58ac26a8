#pragma once

#include <memory>

#include "mobiles/mobile_part.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::mobiles {

// A part that is only a scene object, placed by its model: no body, no forces, always calm.
// A joint to it holds the other part to the static world.
class TMobileSingleGeometry : public TMobilePart {
 public:
  TMobileSingleGeometry(TMobile* aOwner, std::unique_ptr<scenegraph::TGLBaseSceneObject> aGeometry);
  ~TMobileSingleGeometry() override = default;

  scenegraph::TGLBaseSceneObject* Geometry() const { return fGeometry.get(); }

  void UpdateGeometry() override {}
  void ApplySettlingDamping() override {}
  void ApplyAirResistance() override {}
  void ApplyWind() override {}
  bool GetIsCalmed() override { return true; }
  physics::PdxBody GetODEBody() const override { return nullptr; }
  void SetPosition(float x, float y, float z) override { fGeometry->SetPosition({x, y, z}); }
  using TMobilePart::SetPosition;
  TVector3f GetPosition() const override { return fGeometry->Position(); }

 private:
  std::unique_ptr<scenegraph::TGLBaseSceneObject> fGeometry;
};

}  // namespace qm::mobiles
