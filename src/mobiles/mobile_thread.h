#pragma once

#include <array>
#include <memory>

#include "base/vector3f.h"
#include "mobiles/mobile_base_object.h"
#include "physics/ode_types.h"
#include "scenegraph/pipe.h"

namespace qm::mobiles {

// A thread: a chain of eight small bodies linked by seven ball joints, drawn as a thin tube
// through the joint points. Only TMobile::BindThread makes threads; it also makes the two end
// joints (ODEJoint1, ODEJoint2), which belong to the mobile.
class TMobileThread : public TMobileBaseObject {
 public:
  static constexpr int kBodyCount = 8;
  static constexpr int kJointCount = kBodyCount - 1;
  static constexpr int kNodeCount = kBodyCount + 1;

  // A chain from aFromPos to aToPos in the physics frame. Two equal points make no thread:
  // its bodies would have no length and no mass. That raises EMobileError.
  TMobileThread(TMobile* aOwner, const TVector3f& aFromPos, const TVector3f& aToPos);
  ~TMobileThread() override;

  physics::PdxBody ODEThreadStart() const { return fBodies.front(); }
  physics::PdxBody ODEThreadEnd() const { return fBodies.back(); }
  physics::PdxBody Body(int aIndex) const { return fBodies.at(static_cast<size_t>(aIndex)); }
  physics::TdJointID Joint(int aIndex) const { return fJoints.at(static_cast<size_t>(aIndex)); }
  physics::TdJointID ODEJoint1() const { return fJoint1; }
  void SetODEJoint1(physics::TdJointID aJoint) { fJoint1 = aJoint; }
  physics::TdJointID ODEJoint2() const { return fJoint2; }
  void SetODEJoint2(physics::TdJointID aJoint) { fJoint2 = aJoint; }
  scenegraph::TGLPipe* Pipe() const { return fPipe.get(); }

  // The tube's nodes follow the joints: the end joints and the seven inner ones. Without an
  // end joint below, the last node follows the free end of the last body.
  void UpdateGeometry() override;
  void ApplySettlingDamping() override {}
  // Drag 0.0005 on each body.
  void ApplyAirResistance() override;
  void ApplyWind() override {}
  bool GetIsCalmed() override { return true; }

 private:
  void BuildChain(const TVector3f& aFrom, const TVector3f& aTo);
  void SetNodeFromJoint(int aIndex, physics::TdJointID aJoint);

  std::unique_ptr<scenegraph::TGLPipe> fPipe;
  std::array<physics::PdxBody, kBodyCount> fBodies{};
  std::array<physics::TdJointID, kJointCount> fJoints{};
  physics::TdJointID fJoint1 = nullptr;
  physics::TdJointID fJoint2 = nullptr;
  TVector3f fFreeEnd;  // the lower end in the last body's frame
};

}  // namespace qm::mobiles
