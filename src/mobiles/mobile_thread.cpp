/*
 * Simulates a thread as a chain of rigid segments and draws it as a tube. BuildChain lays the
 * nodes on a straight line, puts a body at the middle of each segment and a ball joint at each
 * inner node; the two outer nodes are left for the end joints bound later. From then on the joints
 * lead, and UpdateGeometry moves the nodes after them.
 */
#include "mobiles/mobile_thread.h"

#include <cmath>

#include "mobiles/body_helpers.h"
#include "mobiles/mobile.h"
#include "mobiles/mobile_error.h"
#include "physics/ode.h"
#include "scenegraph/dummy_cube.h"

namespace qm::mobiles {

using namespace physics;

TMobileThread::TMobileThread(TMobile* aOwner, const TVector3f& aFromPos, const TVector3f& aToPos)
    : TMobileBaseObject(aOwner) {
  // The test precedes every allocation, because the destructor does not run for an object whose
  // constructor throws.
  if (aFromPos == aToPos) {
    throw EMobileError("A thread needs two different end points.");
  }
  fPipe = std::make_unique<scenegraph::TGLPipe>();
  aOwner->MobileRoot()->AddChild(fPipe.get());
  fPipe->Radius = 0.0005f;
  fPipe->Division = 3;
  fPipe->Slices = 3;
  fPipe->SplineMode = scenegraph::TLineSplineMode::lsmCubicSpline;
  fPipe->Material.FrontProperties.Diffuse = {0.3f, 0.3f, 0.3f, 1.0f};
  BuildChain(aFromPos, aToPos);
}

TMobileThread::~TMobileThread() {
  fPipe.reset();
  for (PdxBody body : fBodies) {
    dBodyDestroy(body);
  }
  // The two end joints are left out: the mobile owns them and destroys them after its objects.
  for (TdJointID joint : fJoints) {
    dJointDestroy(joint);
  }
}

void TMobileThread::BuildChain(const TVector3f& aFrom, const TVector3f& aTo) {
  // From (0, 1, 0) to (0, 0.2, 0) the step is (0, -0.1, 0): nodes lie at y 1, 0.9 and so on to
  // 0.2, the first body's centre at 0.95 and the last one's at 0.25.
  const TVector3f step = (aTo - aFrom) * 0.125f;
  for (int i = 0; i < kNodeCount; ++i) {
    fPipe->AddNode(aFrom + step * static_cast<float>(i));
  }
  for (int k = 0; k < kBodyCount; ++k) {
    PdxBody body = dBodyCreate(Owner()->ODEWorld());
    fBodies[k] = body;
    const TVector3f v = fPipe->Node(k + 1) - fPipe->Node(k);
    const TVector3f c = fPipe->Node(k) + v * 0.5f;
    dBodySetPosition(body, c.x, c.y, c.z);
    dMass mass;
    // The mass grows with the segment's length: density 0.1 and radius 0.1 give about 0.00314
    // times the length. This radius is far larger than the drawn 0.0005.
    dMassSetCylinder(&mass, 0.1f, 1, 0.1f, Length(v));
    dMatrix3 r;
    dRFromEulerAngles(r, 0.0f, std::atan2(v.z, v.x), std::atan2(v.y, v.x));
    // Only the inertia is rotated. The body keeps the identity rotation, so offsets in the physics
    // frame also hold in its own frame at the start.
    dMassRotate(&mass, r);
    dBodySetMass(body, &mass);
  }
  // From the last body's centre to the lower end; the body starts unrotated.
  fFreeEnd = step * 0.5f;
  for (int k = 0; k < kJointCount; ++k) {
    TdJointID joint = dJointCreateBall(Owner()->ODEWorld(), nullptr);
    fJoints[k] = joint;
    dJointAttach(joint, fBodies[k], fBodies[k + 1]);
    const TVector3f& anchor = fPipe->Node(k + 1);
    dJointSetBallAnchor(joint, anchor.x, anchor.y, anchor.z);
  }
}

void TMobileThread::SetNodeFromJoint(int aIndex, TdJointID aJoint) {
  if (aJoint == nullptr) {
    return;  // not bound yet
  }
  dVector3 anchor;
  dJointGetBallAnchor(aJoint, anchor);
  fPipe->SetNode(aIndex, {anchor[0], anchor[1], anchor[2]});
}

void TMobileThread::UpdateGeometry() {
  SetNodeFromJoint(0, fJoint1);
  for (int k = 0; k < kJointCount; ++k) {
    SetNodeFromJoint(k + 1, fJoints[k]);
  }
  const int last = fPipe->NodeCount() - 1;
  if (fJoint2 != nullptr) {
    SetNodeFromJoint(last, fJoint2);
  } else {
    // A free end has no joint to read, so the stored offset is carried along with the last body's
    // pose.
    fPipe->SetNode(last, BodyPointToWorld(ODEThreadEnd(), fFreeEnd));
  }
}

void TMobileThread::ApplyAirResistance() {
  for (PdxBody body : fBodies) {
    ApplyLinearDrag(body, 0.0005f);
  }
}

}  // namespace qm::mobiles
