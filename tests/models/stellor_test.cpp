/*
 * Checks the Stellor model as built, then the effect of wind on its outermost ring. The first test
 * compares rings, ball, threads and joints with literal sizes and heights; the second sets a gust,
 * runs one step and reads force and torque back from the ring's body. Indices into the mobile's
 * list fix the order of the parts: rings from the outside in, then the ball, then the threads.
 */
#include "models/mobile_stellor.h"

#include <gtest/gtest.h>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_thread.h"
#include "models/stellor_circle.h"
#include "support/mobile_fixture.h"

namespace qm::models {
namespace {

using namespace physics;
using mobiles::TMobileBall;
using mobiles::TMobileThread;
using qm::testing::ToVector;

class StellorTest : public qm::testing::MobileTest {
 protected:
  StellorTest() {
    // Released first, so that the old and the new model never exist side by side on the same root.
    mobile.reset();
    mobile = std::make_unique<TMobileStellor>(&data, &scene, &root);
  }
};

TEST_F(StellorTest, FiveConcentricRingsAndABallOnSixThreads) {
  ASSERT_EQ(mobile->ObjectCount(), 12);
  struct Ring {
    float outer, inner, mass;
  };
  // Every ring is 0.006 wide, and the mass falls by 0.001 from each ring to the next one inward.
  const Ring rings[] = {{0.11875f, 0.11275f, 0.005f},
                        {0.096f, 0.090f, 0.004f},
                        {0.074f, 0.068f, 0.003f},
                        {0.054f, 0.048f, 0.002f},
                        {0.037f, 0.031f, 0.001f}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto* ring = dynamic_cast<TStellorCircle*>(mobile->Objects(i));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Disk()->OuterRadius, rings[i].outer);
    EXPECT_NEAR(ring->Disk()->InnerRadius, rings[i].inner, 1e-7f);
    EXPECT_EQ(ring->Disk()->Slices, 64);
    EXPECT_EQ(ring->Disk()->Material.LibMaterialName, "Circle");
    EXPECT_EQ(ring->Disk()->Material.MaterialLibrary, &data.glMaterialsStellor());
    EXPECT_EQ(ring->AirResistanceFactor(), 0.0003f);
    dMass m;
    dBodyGetMass(ring->ODEBody(), &m);
    EXPECT_FLOAT_EQ(m.mass, rings[i].mass);
    EXPECT_EQ(ring->GetPosition(), (TVector3f{0, -0.8f, 0}));
    EXPECT_EQ(ring->Disk()->Direction(), (TVector3f{0, 0, 1})) << "in the plane z = 0";
  }
  auto* ball = dynamic_cast<TMobileBall*>(mobile->Objects(5));
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->GetPosition(), (TVector3f{0, -0.8f, 0}));
  EXPECT_EQ(ball->AirResistanceFactor(), 0.0001f);

  // Each row is the top and bottom of a thread, which spans the gap between neighbouring rings.
  // The first ends on the outer ring's rim, -0.8 + 0.11875 = -0.68125; the second starts at that
  // ring's inner edge, -0.8 + 0.11275 = -0.68725. The last ends 0.015 above the ball's centre.
  const float ends[6][2] = {{0, -0.68125f},     {-0.68725f, -0.704f}, {-0.71f, -0.726f},
                            {-0.732f, -0.746f}, {-0.752f, -0.763f},   {-0.769f, -0.785f}};
  for (int t = 0; t < 6; ++t) {
    auto* thread = dynamic_cast<TMobileThread*>(mobile->Objects(6 + t));
    ASSERT_NE(thread, nullptr);
    EXPECT_NEAR(thread->Pipe()->Node(0).y, ends[t][0], 1e-6f) << t;
    EXPECT_NEAR(thread->Pipe()->Node(8).y, ends[t][1], 1e-6f) << t;
    EXPECT_EQ(thread->Pipe()->Material.LibMaterialName, "Thread");
  }
  // Two ball joints for each of the six threads.
  ASSERT_EQ(mobile->Joints().size(), 12u);
  for (TdJointID joint : mobile->Joints()) {
    EXPECT_EQ(dJointGetType(joint), dJointTypeBall);
  }
}

TEST_F(StellorTest, WindAtTheRimPushesAndTurnsARing) {
  WithoutGravity();
  auto* ring = dynamic_cast<TStellorCircle*>(mobile->Objects(0));
  ASSERT_NE(ring, nullptr);
  mobile->StepSimulation(0.01);  // at rest: calm at once
  ring->SetWindDirection({0, 0, 2});
  ring->SetWindStrength(10);
  ring->SetWindTime(1);
  // The reads below need the wind's push to be still on the body when the step returns. The value
  // expected is a single push, and the direction's length of 2 does not enlarge it.
  mobile->StepSimulation(0.01);
  // A force of 10 * 0.0003 along z at (0.11875, 0, 0): a torque about -y.
  const TVector3f force = ToVector(dBodyGetForce(ring->ODEBody()));
  const TVector3f torque = ToVector(dBodyGetTorque(ring->ODEBody()));
  EXPECT_NEAR(force.z, 0.003f, 1e-7f);
  // The y part of r x F is z * Fx - x * Fz, here -0.11875 * 0.003 = -0.00035625.
  EXPECT_NEAR(torque.y, -0.11875f * 0.003f, 1e-8f);
}

}  // namespace
}  // namespace qm::models
