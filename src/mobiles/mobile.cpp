#include "mobiles/mobile.h"

#include <algorithm>
#include <cmath>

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
  // CFM lets the joints give very slightly, which keeps ODE's equations solvable where several
  // joints constrain the same motion.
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
  // The world goes last: ODE frees whatever bodies and joints it still holds along with it, so the
  // destroy calls above must come first.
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
  if (auto* part = dynamic_cast<TMobilePart*>(aObject.get())) {
    fParts.push_back(part);
    // A part without a body stays out of fBodies, so the loops over that list can hand each entry
    // to ODE without a null test.
    if (PdxBody body = part->ODEBody()) {
      fBodies.push_back({body, 0.0f, {}, {}});
    }
  } else if (auto* thread = dynamic_cast<TMobileThread*>(aObject.get())) {
    // A thread's body turns about the joints at the ends of its segment.
    const float lever = Length(thread->Pipe()->Node(1) - thread->Pipe()->Node(0)) / 2;
    for (int k = 0; k < TMobileThread::kBodyCount; ++k) {
      fBodies.push_back({thread->Body(k), lever, {}, {}});
    }
  }
  fObjects.push_back(std::move(aObject));
}

TMobileThread* TMobile::BindThread(TMobilePart* aFromPart, const TVector3f& aFromAnchor,
                                   TMobilePart* aToPart, const TVector3f& aToAnchor) {
  // Equal end points throw here, before the object list or any joint has changed.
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

TdJointID TMobile::ConnectPartsFixed(TMobilePart* aPart1, TMobilePart* aPart2) {
  return CreateFixedJoint(aPart1->ODEBody(), aPart2->ODEBody());
}

TdJointID TMobile::AttachJoint(TdJointID aJoint, PdxBody aBody1, PdxBody aBody2) {
  // The destructor frees the joints in this list. A thread's inner joints are not in it, because
  // the thread destroys those itself.
  fJoints.push_back(aJoint);
  dJointAttach(aJoint, aBody1, aBody2);
  return aJoint;
}

TdJointID TMobile::CreateBallJoint(PdxBody aBody1, PdxBody aBody2, const TVector3f& aAnchor) {
  NoteJointAnchor(aBody1, aAnchor);
  NoteJointAnchor(aBody2, aAnchor);
  TdJointID joint = AttachJoint(dJointCreateBall(fODEWorld, nullptr), aBody1, aBody2);
  // ODE stores the anchor relative to the attached bodies in their present poses, so it can be set
  // only after the attach.
  dJointSetBallAnchor(joint, aAnchor.x, aAnchor.y, aAnchor.z);
  return joint;
}

TdJointID TMobile::CreateFixedJoint(PdxBody aBody1, PdxBody aBody2) {
  // A weld holds the two centres together: each is the other's joint point.
  if (aBody1 != nullptr && aBody2 != nullptr) {
    const dReal* p1 = dBodyGetPosition(aBody1);
    const dReal* p2 = dBodyGetPosition(aBody2);
    NoteJointAnchor(aBody1, {p2[0], p2[1], p2[2]});
    NoteJointAnchor(aBody2, {p1[0], p1[1], p1[2]});
  }
  TdJointID joint = AttachJoint(dJointCreateFixed(fODEWorld, nullptr), aBody1, aBody2);
  // This records the present relative pose of the attached bodies as the one to hold, so both must
  // already be in place.
  dJointSetFixed(joint);
  return joint;
}

bool TMobile::AllPartsCalmed() {
  // Threads take no part in the calm test. The first part that is not calm ends the walk,
  // so the parts behind it are not asked in this step.
  for (TMobilePart* part : fParts) {
    // The question also latches the part's flag. Parts may thus have come to rest in different
    // steps; they need not all be still at the same moment.
    if (!part->IsCalmed()) {
      return false;
    }
  }
  return true;
}

void TMobile::NoteJointAnchor(PdxBody aBody, const TVector3f& aAnchor) {
  for (TSimulatedBody& simulated : fBodies) {
    // A null body, the static world, matches no entry. The distance is taken from where the body
    // is now, so moving a part after joining it would leave a stale lever.
    if (simulated.body == aBody) {
      const dReal* p = dBodyGetPosition(aBody);
      simulated.lever = std::max(simulated.lever, Length(aAnchor - TVector3f{p[0], p[1], p[2]}));
    }
  }
}

int TMobile::SubstepCount(double aDeltaTime) const {
  double drift = 0.0;
  for (const TSimulatedBody& simulated : fBodies) {
    const dReal* w = dBodyGetAngularVel(simulated.body);
    const double spin = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    drift = std::max(drift, spin * simulated.lever * aDeltaTime * aDeltaTime / 2);
  }
  if (drift <= kMaxDriftPerStep) {
    return 1;
  }
  // The drift falls with the square of the step.
  const int count = static_cast<int>(std::ceil(std::sqrt(drift / kMaxDriftPerStep)));
  // Eight sub-steps cover 64 times the limit, a drift of 0.0064. Beyond that the cap bounds the
  // cost and the drift may exceed the limit.
  return std::min(count, kMaxSubsteps);
}

void TMobile::WorldStep(double aDeltaTime) {
  const int count = SubstepCount(aDeltaTime);
  if (count == 1) {
    dWorldStep(fODEWorld, static_cast<dReal>(aDeltaTime));
    return;
  }
  // The library clears the forces after each step: keep them for the later sub-steps.
  for (TSimulatedBody& pending : fBodies) {
    // ODE returns pointers into the body's own accumulators, which the step zeroes, so the values
    // themselves must be copied.
    const dReal* force = dBodyGetForce(pending.body);
    const dReal* torque = dBodyGetTorque(pending.body);
    std::copy(force, force + 3, pending.force);
    std::copy(torque, torque + 3, pending.torque);
  }
  const dReal substep = static_cast<dReal>(aDeltaTime / count);
  for (int i = 0; i < count; ++i) {
    // The first sub-step finds the forces still on the bodies; adding them there too would double
    // them.
    if (i > 0) {
      for (const TSimulatedBody& pending : fBodies) {
        dBodyAddForce(pending.body, pending.force[0], pending.force[1], pending.force[2]);
        dBodyAddTorque(pending.body, pending.torque[0], pending.torque[1], pending.torque[2]);
      }
    }
    dWorldStep(fODEWorld, substep);
  }
}

void TMobile::StepSimulation(double aDeltaTime) {
  // This must be set before the objects are visited below, since ApplyWind takes it off the time
  // left of a gust.
  fActDeltaTime = aDeltaTime;
  WorldStep(aDeltaTime);
  // A mobile without parts counts as calm at once.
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

}  // namespace qm::mobiles
