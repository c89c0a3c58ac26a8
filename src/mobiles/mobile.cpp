#include "mobiles/mobile.h"

#include "mobiles/mobile_part.h"
#include "mobiles/mobile_thread.h"
#include "physics/ode.h"
#include "scenegraph/custom_scene_object.h"
#include "scenegraph/dummy_cube.h"

namespace qm::mobiles {

using namespace physics;

TMobile::TMobile(const TMobileData* aMobileData, scenegraph::TGLScene* aGLScene,
                 scenegraph::TGLDummyCube* aMobileRoot)
    : fMobileData(aMobileData), fGLScene(aGLScene), fMobileRoot(aMobileRoot) {
  fODEWorld = dWorldCreate();
  dWorldSetGravity(fODEWorld, 0.0f, -9.81f, 0.0f);
  dWorldSetCFM(fODEWorld, 1e-7f);
  dWorldSetContactSurfaceLayer(fODEWorld, 1.0f);
}

TMobile::~TMobile() {
  // Each object destroys its bodies, inner joints and scene objects; joints attached to a
  // destroyed body are left detached, so destroying them afterwards is sound.
  fObjects.clear();
  for (TdJointID joint : fJoints) {
    dJointDestroy(joint);
  }
  fJoints.clear();
  dWorldDestroy(fODEWorld);
}

void TMobile::SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) {
  aSceneObject->Material.FrontProperties.Diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
}

void TMobile::UpdateGeometries() {
  for (const auto& object : fObjects) {
    object->UpdateGeometry();
  }
}

void TMobile::AddObject(std::unique_ptr<TMobileBaseObject> aObject) {
  fObjects.push_back(std::move(aObject));
}

TMobileThread* TMobile::BindThread(TMobilePart* aFromPart, const TVector3f& aFromAnchor,
                                   TMobilePart* aToPart, const TVector3f& aToAnchor) {
  auto owned = std::make_unique<TMobileThread>(this, aFromAnchor, aToAnchor);
  TMobileThread* thread = owned.get();
  AddObject(std::move(owned));
  // The tube takes the model's thread material, so that every model draws its threads alike.
  SetThreadMaterial(thread->Pipe());
  thread->SetODEJoint1(CreateBallJoint(aFromPart != nullptr ? aFromPart->ODEBody() : nullptr,
                                       thread->ODEThreadStart(), aFromAnchor));
  if (aToPart != nullptr) {
    thread->SetODEJoint2(CreateBallJoint(thread->ODEThreadEnd(), aToPart->ODEBody(), aToAnchor));
  }
  return thread;
}

TdJointID TMobile::ConnectPartsByBall(TMobilePart* aPart1, TMobilePart* aPart2,
                                      const TVector3f& aConnectionPoint) {
  return CreateBallJoint(aPart1->ODEBody(), aPart2->ODEBody(), aConnectionPoint);
}

TdJointID TMobile::ConnectPartsByHinge(TMobilePart* aPart1, TMobilePart* aPart2,
                                       const TVector3f& aConnectionPoint, const TVector3f& aAxis) {
  return CreateHingeJoint(aPart1->ODEBody(), aPart2->ODEBody(), aConnectionPoint, aAxis);
}

TdJointID TMobile::ConnectPartsFixed(TMobilePart* aPart1, TMobilePart* aPart2) {
  return CreateFixedJoint(aPart1->ODEBody(), aPart2->ODEBody());
}

TdJointID TMobile::AttachJoint(TdJointID aJoint, PdxBody aBody1, PdxBody aBody2) {
  fJoints.push_back(aJoint);
  dJointAttach(aJoint, aBody1, aBody2);
  return aJoint;
}

TdJointID TMobile::CreateBallJoint(PdxBody aBody1, PdxBody aBody2, const TVector3f& aAnchor) {
  TdJointID joint = AttachJoint(dJointCreateBall(fODEWorld, nullptr), aBody1, aBody2);
  dJointSetBallAnchor(joint, aAnchor.x, aAnchor.y, aAnchor.z);
  return joint;
}

TdJointID TMobile::CreateHingeJoint(PdxBody aBody1, PdxBody aBody2, const TVector3f& aAnchor,
                                    const TVector3f& aAxis) {
  TdJointID joint = AttachJoint(dJointCreateHinge(fODEWorld, nullptr), aBody1, aBody2);
  dJointSetHingeAnchor(joint, aAnchor.x, aAnchor.y, aAnchor.z);
  dJointSetHingeAxis(joint, aAxis.x, aAxis.y, aAxis.z);
  return joint;
}

TdJointID TMobile::CreateFixedJoint(PdxBody aBody1, PdxBody aBody2) {
  TdJointID joint = AttachJoint(dJointCreateFixed(fODEWorld, nullptr), aBody1, aBody2);
  dJointSetFixed(joint);
  return joint;
}

bool TMobile::AllPartsCalmed() {
  for (const auto& object : fObjects) {
    // Threads take no part in the calm test. The first part that is not calm ends the walk,
    // so the parts behind it are not asked in this step.
    if (auto* part = dynamic_cast<TMobilePart*>(object.get())) {
      if (!part->IsCalmed()) {
        return false;
      }
    }
  }
  return true;
}

void TMobile::StepSimulation(double aDeltaTime) {
  fActDeltaTime = aDeltaTime;
  dWorldStep(fODEWorld, static_cast<dReal>(aDeltaTime));
  const bool calm = AllPartsCalmed();
  UpdateGeometries();
  for (const auto& object : fObjects) {
    if (calm) {
      object->ApplyAirResistance();
      object->ApplyWind();
    } else {
      object->ApplySettlingDamping();
    }
  }
}

void TMobile::MovePoint(TVector3f& aPoint, TVector3f& aCopy, float aDX, float aDY) {
  aPoint.x += aDX;
  aPoint.y += aDY;
  aCopy = aPoint;
}

}  // namespace qm::mobiles
