#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "base/vector3f.h"
#include "mobiles/mobile_base_object.h"
#include "mobiles/mobile_part.h"
#include "physics/ode_types.h"

namespace qm::scenegraph {
class TGLScene;
class TGLDummyCube;
class TGLCustomSceneObject;
}  // namespace qm::scenegraph

namespace qm::mobiles {

class TMobileData;
class TMobileThread;

// A mobile: its own physics world, the parts and threads it simulates, and the joints that
// connect them. The physics frame is the local frame of MobileRoot, under which every part's
// scene object and every thread's tube hangs. A model is a subclass whose constructor builds
// the parts: create, AddPart, SetPosition, then connect and bind threads.
class TMobile {
 public:
  TMobile(const TMobileData* aMobileData, scenegraph::TGLScene* aGLScene,
          scenegraph::TGLDummyCube* aMobileRoot);
  virtual ~TMobile();
  TMobile(const TMobile&) = delete;
  TMobile& operator=(const TMobile&) = delete;

  const TMobileData* MobileData() const { return fMobileData; }
  scenegraph::TGLScene* GLScene() const { return fGLScene; }
  scenegraph::TGLDummyCube* MobileRoot() const { return fMobileRoot; }
  physics::PdxWorld ODEWorld() const { return fODEWorld; }
  int ObjectCount() const { return static_cast<int>(fObjects.size()); }
  // The object at aIndex; an index outside 0 to ObjectCount - 1 raises std::out_of_range.
  TMobileBaseObject* Objects(int aIndex) const {
    return fObjects.at(static_cast<size_t>(aIndex)).get();
  }
  // Time step of the last StepSimulation, 0 before the first.
  double ActDeltaTime() const { return fActDeltaTime; }
  const std::vector<physics::TdJointID>& Joints() const { return fJoints; }

  // Gives a thread's scene object its material: opaque red here; each model names its own
  // "Thread". BindThread calls it for every thread it makes.
  virtual void SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject);
  // Moves every scene object to its simulated state, in list order.
  virtual void UpdateGeometries();

  // Appends the part to the object list; the mobile owns it from then on.
  template <typename T>
  T* AddPart(std::unique_ptr<T> aPart) {
    static_assert(std::is_base_of_v<TMobilePart, T>, "AddPart takes parts");
    T* part = aPart.get();
    AddObject(std::move(aPart));
    return part;
  }

  // Hangs a thread from the point aFromAnchor of aFromPart (nullptr: the static world) down to
  // aToAnchor of aToPart (nullptr: the thread's end hangs free). Points in the physics frame.
  TMobileThread* BindThread(TMobilePart* aFromPart, const TVector3f& aFromAnchor,
                            TMobilePart* aToPart, const TVector3f& aToAnchor);
  // A ball joint between the two parts' bodies at a point of the physics frame.
  physics::TdJointID ConnectPartsByBall(TMobilePart* aPart1, TMobilePart* aPart2,
                                        const TVector3f& aConnectionPoint);
  // Welds the two parts in their present relative pose.
  physics::TdJointID ConnectPartsFixed(TMobilePart* aPart1, TMobilePart* aPart2);

  // One world step by aDeltaTime, the calm test, the poses copied to the scene, then for
  // every object its drag and wind (calm) or its settling drag (not yet calm). The forces
  // added here act in the next step.
  //
  // A part that turns fast drifts off its joints within one step of the library: a joint at
  // the distance r from the part's centre, turning at w, leaves its circle by about
  // w^2 r h^2 / 2 in a step of h. Where that would exceed kMaxDriftPerStep, the world step is
  // split into as many equal sub-steps as keep it below, the pending forces acting in every
  // one of them. Calmer mobiles take exactly one world step.
  void StepSimulation(double aDeltaTime);

  static constexpr float kMaxDriftPerStep = 0.0001f;  // metres
  static constexpr int kMaxSubsteps = 8;

  // How many world steps StepSimulation takes for aDeltaTime, given the parts' present spin.
  int SubstepCount(double aDeltaTime) const;

 private:
  void AddObject(std::unique_ptr<TMobileBaseObject> aObject);
  void WorldStep(double aDeltaTime);
  bool AllPartsCalmed();
  physics::TdJointID CreateBallJoint(physics::PdxBody aBody1, physics::PdxBody aBody2,
                                     const TVector3f& aAnchor);
  physics::TdJointID CreateFixedJoint(physics::PdxBody aBody1, physics::PdxBody aBody2);
  physics::TdJointID AttachJoint(physics::TdJointID aJoint, physics::PdxBody aBody1,
                                 physics::PdxBody aBody2);

  const TMobileData* fMobileData;
  scenegraph::TGLScene* fGLScene;
  scenegraph::TGLDummyCube* fMobileRoot;
  physics::PdxWorld fODEWorld = nullptr;
  std::vector<std::unique_ptr<TMobileBaseObject>> fObjects;
  std::vector<TMobilePart*> fParts;  // the parts among fObjects, in their order
  std::vector<physics::TdJointID> fJoints;
  double fActDeltaTime = 0.0;

  // Every body of the objects: the distance of its farthest joint, for the drift that decides
  // on sub-steps, and room for the forces pending on it. Filled as objects and joints are
  // added, so that a step allocates nothing.
  struct TSimulatedBody {
    physics::PdxBody body;
    float lever;
    float force[3];
    float torque[3];
  };
  std::vector<TSimulatedBody> fBodies;
  void NoteJointAnchor(physics::PdxBody aBody, const TVector3f& aAnchor);
};

}  // namespace qm::mobiles
