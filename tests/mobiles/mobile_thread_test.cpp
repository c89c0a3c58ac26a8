/*
 * Checks threads as the mobile builds them: two end points become a chain of bodies linked by ball
 * joints, and a drawn pipe follows that chain. BindThread adds the end joints and the mobile's
 * material, while a thread constructed directly has neither, and the tests use both ways to tell
 * the two apart. The body and joint counts cover the whole physics world and the root count the
 * whole scene, so each test must account for everything it has made itself.
 */
#include "mobiles/mobile_thread.h"

#include <gtest/gtest.h>

#include <numbers>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_error.h"
#include "support/mobile_fixture.h"

namespace qm::mobiles {
namespace {

using namespace physics;
using qm::testing::BodiesInWorld;
using qm::testing::JointsInWorld;
using qm::testing::ToVector;

using ThreadTest = qm::testing::MobileTest;

// The tolerance bounds each axis on its own, not the distance between the points, and a failure
// shows which axis is off.
void ExpectNear(const TVector3f& a, const TVector3f& b, float tolerance = 1e-6f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(ThreadTest, AVerticalThreadIsAChainOfEightEqualSegments) {
  // A length of 0.56 over eight segments gives 0.07 each, the figure that the nodes, centres and
  // masses below are worked out from.
  TMobileThread* thread = mobile->BindThread(nullptr, {0, 0, 0}, nullptr, {0, -0.56f, 0});

  scenegraph::TGLPipe* pipe = thread->Pipe();
  EXPECT_EQ(pipe->Parent(), &root);
  EXPECT_FLOAT_EQ(pipe->Radius, 0.0005f);
  EXPECT_EQ(pipe->Slices, 3);
  EXPECT_EQ(pipe->Division, 3);
  EXPECT_EQ(pipe->SplineMode, scenegraph::TLineSplineMode::lsmCubicSpline);
  // The bare mobile's thread material: opaque red in place of the tube's own grey.
  EXPECT_EQ(pipe->Material.FrontProperties.Diffuse, (scenegraph::TColorVector{1, 0, 0, 1}));
  ASSERT_EQ(pipe->NodeCount(), 9);
  for (int i = 0; i < 9; ++i) {
    ExpectNear(pipe->Node(i), {0, -0.07f * static_cast<float>(i), 0});
  }

  // Thin cylinders of density 0.1 and radius 0.1 whose long axis the Euler angles
  // (0, atan2(0, 0), atan2(-0.07, 0)) = (0, 0, -pi/2) turn from x to y.
  const float m = 0.1f * std::numbers::pi_v<float> * 0.01f * 0.07f;
  for (int k = 0; k < 8; ++k) {
    // Each body sits midway between its two nodes: the first at -0.035, the last at -0.035 - 0.49
    // = -0.525.
    ExpectNear(ToVector(dBodyGetPosition(thread->Body(k))),
               {0, -0.035f - 0.07f * static_cast<float>(k), 0});
    dMass mass;
    dBodyGetMass(thread->Body(k), &mass);
    EXPECT_NEAR(mass.mass, m, m * 1e-5f);
    // ODE stores the inertia as rows of four, so entries 0, 5 and 10 are the moments about x, y
    // and z. About the long axis it is 0.005 m, across it about 0.0029 m, so a cylinder left lying
    // along x would fail here.
    EXPECT_NEAR(mass.I[5], m * 0.01f / 2, m * 1e-6f) << "about the long axis";
    EXPECT_NEAR(mass.I[0], m * (3 * 0.01f + 0.07f * 0.07f) / 12, m * 1e-6f);
    EXPECT_NEAR(mass.I[10], mass.I[0], m * 1e-6f);
  }
  // Inner joint k ties body k to body k + 1 at node k + 1, with the upper body always first.
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(dJointGetType(thread->Joint(k)), dJointTypeBall);
    EXPECT_EQ(dJointGetBody(thread->Joint(k), 0), thread->Body(k));
    EXPECT_EQ(dJointGetBody(thread->Joint(k), 1), thread->Body(k + 1));
    dVector3 anchor;
    dJointGetBallAnchor(thread->Joint(k), anchor);
    ExpectNear(ToVector(anchor), pipe->Node(k + 1));
  }

  // The fixed point: a ball joint from the static world to the first body, made by the
  // mobile; a thread without a part below has no second end joint.
  ASSERT_NE(thread->ODEJoint1(), nullptr);
  EXPECT_EQ(dJointGetBody(thread->ODEJoint1(), 0), nullptr);
  EXPECT_EQ(dJointGetBody(thread->ODEJoint1(), 1), thread->ODEThreadStart());
  EXPECT_EQ(thread->ODEJoint2(), nullptr);
  EXPECT_EQ(mobile->Joints(), std::vector<TdJointID>{thread->ODEJoint1()});
  // The seven inner joints and the one at the fixed point make eight, but the mobile's own list
  // holds only the latter.
  EXPECT_EQ(BodiesInWorld(mobile->ODEWorld()), 8);
  EXPECT_EQ(JointsInWorld(mobile->ODEWorld()), 8);
  EXPECT_TRUE(thread->IsCalmed());
}

TEST_F(ThreadTest, TheTubeRunsThroughTheJointsAndItsFreeEndFollowsTheLastBody) {
  TMobileThread* thread =
      mobile->BindThread(nullptr, {0.1f, 0, 0.05f}, nullptr, {0.3f, -0.4f, -0.05f});
  scenegraph::TGLPipe* pipe = thread->Pipe();
  // This is a copy, so it keeps the nodes as built while the pipe changes. Updating before any
  // step must give the same nodes again, which shows that building and updating agree on where
  // they lie.
  const std::vector<TVector3f> built = pipe->Nodes();
  thread->UpdateGeometry();
  for (int i = 0; i < 9; ++i) {
    ExpectNear(pipe->Node(i), built[static_cast<size_t>(i)], 1e-6f);
  }

  // Let the thread swing down and look again.
  for (int i = 0; i < 100; ++i) {
    // One simulated second. The test makes no further UpdateGeometry call, so the checks below
    // also need StepSimulation to bring the pipe up to date.
    mobile->StepSimulation(0.01);
  }
  dVector3 anchor;
  dJointGetBallAnchor(thread->ODEJoint1(), anchor);
  ExpectNear(pipe->Node(0), ToVector(anchor));
  dJointGetBallAnchor(thread->Joint(3), anchor);
  ExpectNear(pipe->Node(4), ToVector(anchor));
  // The last segment is as long as it was built and hangs from the last inner joint.
  dJointGetBallAnchor(thread->Joint(6), anchor);
  EXPECT_NEAR(Length(pipe->Node(8) - ToVector(anchor)), Length(built[8] - built[7]), 1e-3f);
  EXPECT_LT(pipe->Node(8).y, built[8].y) << "the thread swung down";
}

TEST_F(ThreadTest, AThreadWithoutLengthIsRefusedAndLeavesNothingBehind) {
  // The ball gives the counts at the end a known start: one object, one scene object, one body and
  // no joints.
  auto ball = mobile->AddPart(
      std::make_unique<TMobileBall>(mobile.get(), 0.01f, 0.005f, 0.0f, nullptr, ""));
  try {
    mobile->BindThread(nullptr, {0, -0.2f, 0}, ball, {0, -0.2f, 0});
    FAIL() << "no EMobileError";
  } catch (const EMobileError& e) {
    EXPECT_EQ(e.Report(), "EMobileError : A thread needs two different end points.");
  }
  EXPECT_EQ(mobile->ObjectCount(), 1);
  EXPECT_EQ(root.Count(), 1);
  EXPECT_EQ(BodiesInWorld(mobile->ODEWorld()), 1);
  EXPECT_EQ(JointsInWorld(mobile->ODEWorld()), 0);
}

TEST_F(ThreadTest, ObjectsTakeTheirBodiesJointsAndSceneObjectsWithThem) {
  // Made without BindThread, the thread keeps the tube's own grey and has only its seven inner
  // joints. Its eight bodies and the ball's make nine.
  auto thread =
      std::make_unique<TMobileThread>(mobile.get(), TVector3f{0, 0, 0}, TVector3f{0, -0.3f, 0});
  auto ball = std::make_unique<TMobileBall>(mobile.get(), 0.01f, 0.005f, 0.0f, nullptr, "");
  EXPECT_EQ(thread->Pipe()->Material.FrontProperties.Diffuse,
            (scenegraph::TColorVector{0.3f, 0.3f, 0.3f, 1}));
  EXPECT_EQ(BodiesInWorld(mobile->ODEWorld()), 9);
  EXPECT_EQ(JointsInWorld(mobile->ODEWorld()), 7);
  EXPECT_EQ(root.Count(), 2);

  // The thread goes first, to show that it takes only its own bodies and leaves the ball's in the
  // world.
  thread.reset();
  EXPECT_EQ(BodiesInWorld(mobile->ODEWorld()), 1);
  EXPECT_EQ(JointsInWorld(mobile->ODEWorld()), 0);
  ball.reset();
  EXPECT_EQ(BodiesInWorld(mobile->ODEWorld()), 0);
  EXPECT_EQ(root.Count(), 0);
}

TEST_F(ThreadTest, DestroyingAMobileTakesEverySceneObjectOffTheRoot) {
  auto* ball = mobile->AddPart(
      std::make_unique<TMobileBall>(mobile.get(), 0.01f, 0.005f, 0.0f, nullptr, ""));
  ball->SetPosition(0, -0.3f, 0);
  mobile->BindThread(nullptr, {0, 0, 0}, ball, {0, -0.3f, 0});
  for (int i = 0; i < 10; ++i) {
    mobile->StepSimulation(0.01);
  }
  EXPECT_EQ(root.Count(), 2);
  // The ball pointer dangles from here on, as the mobile owned the part. The root outlives the
  // mobile and can still be counted.
  mobile.reset();
  EXPECT_EQ(root.Count(), 0);
}

}  // namespace
}  // namespace qm::mobiles
