#include "mobiles/mobile.h"

#include <gtest/gtest.h>

#include <numbers>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_bow.h"
#include "mobiles/mobile_thread.h"
#include "mobiles/mobile_weight.h"
#include "support/mobile_fixture.h"

namespace qm::mobiles {
namespace {

using namespace physics;
using qm::testing::ToVector;

// A ball that counts how often the calm test asks it.
class TCountingBall : public TMobileBall {
 public:
  using TMobileBall::TMobileBall;
  bool GetIsCalmed() override {
    ++fAsked;
    return TMobileBall::GetIsCalmed();
  }
  int fAsked = 0;
};

class MobileStepTest : public qm::testing::MobileTest {
 protected:
  TCountingBall* AddBall(float aX, float aAirResistance = 0.25f) {
    auto* ball = mobile->AddPart(
        std::make_unique<TCountingBall>(mobile.get(), 0.01f, 0.004f, aAirResistance, nullptr, ""));
    ball->SetPosition(aX, 0, 0);
    return ball;
  }
  // Sets the part's velocity and drops the force pending from the last step.
  static void SetVelocity(TMobilePart* aPart, TVector3f aVelocity) {
    PdxBody body = aPart->ODEBody();
    dBodySetLinearVel(body, aVelocity.x, aVelocity.y, aVelocity.z);
    const TVector3f pending = PendingForce(body);
    dBodyAddForce(body, -pending.x, -pending.y, -pending.z);
  }
  // The force added to the body by the last StepSimulation, which acts in the next step.
  static TVector3f PendingForce(PdxBody aBody) { return ToVector(dBodyGetForce(aBody)); }
};

void ExpectNear(const TVector3f& a, const TVector3f& b, float tolerance = 1e-6f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(MobileStepTest, AnEmptyMobileStepsAndCountsAsCalm) {
  EXPECT_EQ(mobile->ActDeltaTime(), 0.0);
  mobile->StepSimulation(0.004);
  EXPECT_EQ(mobile->ActDeltaTime(), 0.004);
  EXPECT_EQ(mobile->ObjectCount(), 0);
  EXPECT_THROW(mobile->Objects(0), std::out_of_range);
}

TEST_F(MobileStepTest, TheCalmFlagLatchesAndTheMobileChangesPhaseOnce) {
  WithoutGravity();
  TCountingBall* first = AddBall(0.0f);
  TCountingBall* second = AddBall(0.1f);
  TMobileThread* thread = mobile->BindThread(nullptr, {0, 0.5f, 0}, nullptr, {0, 0.3f, 0});
  SetVelocity(first, {0.5f, 0, 0});
  SetVelocity(second, {0, 0.2f, 0});
  ASSERT_NE(thread, nullptr);

  // Settling: the first part is not calm, so the second is not asked; every part gets the
  // settling drag -0.05 v whatever its air resistance; threads get nothing.
  mobile->StepSimulation(0.01);
  EXPECT_EQ(first->fAsked, 1);
  EXPECT_EQ(second->fAsked, 0);
  ExpectNear(PendingForce(first->ODEBody()), {-0.025f, 0, 0});
  ExpectNear(PendingForce(second->ODEBody()), {0, -0.01f, 0});

  // The first part comes to rest; now the second holds the phase.
  SetVelocity(first, {});
  mobile->StepSimulation(0.01);
  EXPECT_EQ(second->fAsked, 1);
  EXPECT_TRUE(first->IsCalmed());

  SetVelocity(second, {});
  mobile->StepSimulation(0.01);
  // Calm: each part's own air drag; the flag stays set when the part speeds up again.
  SetVelocity(first, {0, 0, 2.0f});
  SetVelocity(second, {0, 0, 2.0f});
  mobile->StepSimulation(0.01);
  EXPECT_TRUE(first->IsCalmed());
  EXPECT_TRUE(second->IsCalmed());
  ExpectNear(PendingForce(first->ODEBody()), {0, 0, -0.25f * 2.0f}, 1e-5f);
}

TEST_F(MobileStepTest, ThreadsAreDraggedOnlyOnceTheMobileIsCalm) {
  WithoutGravity();
  TCountingBall* ball = AddBall(0.0f);
  TMobileThread* thread = mobile->BindThread(nullptr, {0, 0.5f, 0}, nullptr, {0, 0.3f, 0});
  auto moveThread = [&] {
    for (int k = 0; k < TMobileThread::kBodyCount; ++k) {
      dBodySetLinearVel(thread->Body(k), 0.1f, 0, 0);
    }
  };
  SetVelocity(ball, {1.0f, 0, 0});
  moveThread();
  mobile->StepSimulation(0.01);
  for (int k = 0; k < TMobileThread::kBodyCount; ++k) {
    ExpectNear(PendingForce(thread->Body(k)), {});
  }

  SetVelocity(ball, {});
  mobile->StepSimulation(0.01);  // calm from here on
  moveThread();
  mobile->StepSimulation(0.01);
  for (int k = 0; k < TMobileThread::kBodyCount; ++k) {
    const TVector3f v = ToVector(dBodyGetLinearVel(thread->Body(k)));
    ExpectNear(PendingForce(thread->Body(k)), v * -0.0005f, 1e-9f);
  }
}

TEST_F(MobileStepTest, AGustActsForTheStepsItCoversAndOnlyOnceCalm) {
  WithoutGravity();
  TCountingBall* ball = AddBall(0.0f, 0.5f);
  SetVelocity(ball, {1.0f, 0, 0});
  ball->SetWindDirection({0, 0, 3.0f});
  ball->SetWindStrength(2.0f);
  ball->SetWindTime(0.005f);

  // While settling the gust neither pushes nor runs down.
  mobile->StepSimulation(0.01);
  EXPECT_FLOAT_EQ(ball->WindTime(), 0.005f);
  ExpectNear(PendingForce(ball->ODEBody()), ToVector(dBodyGetLinearVel(ball->ODEBody())) * -0.05f);

  SetVelocity(ball, {});
  mobile->StepSimulation(0.01);
  // Calm: a gust of 0.005 s pushes through the whole step of 0.01 s, with the direction made
  // unit length, times strength and air resistance factor.
  EXPECT_FLOAT_EQ(ball->WindTime(), -0.005f);
  ExpectNear(PendingForce(ball->ODEBody()), {0, 0, 1.0f}, 1e-6f);

  SetVelocity(ball, {});
  mobile->StepSimulation(0.01);
  EXPECT_EQ(ball->WindTime(), 0.0f);
  ExpectNear(PendingForce(ball->ODEBody()), {});

  // A zero direction gives no force, yet the time runs down.
  ball->SetWindDirection({});
  ball->SetWindTime(0.05f);
  mobile->StepSimulation(0.01);
  EXPECT_FLOAT_EQ(ball->WindTime(), 0.04f);
  ExpectNear(PendingForce(ball->ODEBody()), {});
}

TEST_F(MobileStepTest, APartWithoutAirResistanceFeelsNeitherDragNorWindOnceCalm) {
  WithoutGravity();
  auto* bow = mobile->AddPart(
      std::make_unique<TMobileBow>(mobile.get(), 0.2f, 0.08f, 0.002f, nullptr, "Bow"));
  mobile->StepSimulation(0.01);
  bow->SetWindDirection({1, 0, 0});
  bow->SetWindStrength(5.0f);
  bow->SetWindTime(1.0f);
  SetVelocity(bow, {0.3f, 0, 0});
  mobile->StepSimulation(0.01);
  ExpectNear(PendingForce(bow->ODEBody()), {});
  EXPECT_FLOAT_EQ(bow->WindTime(), 0.99f);
}

TEST_F(MobileStepTest, AFastSpinSplitsTheStepAndThePendingForcesActThroughout) {
  WithoutGravity();
  TCountingBall* ball = AddBall(0.0f, 0.5f);
  ball->SetPosition(0, -0.2f, 0);
  mobile->BindThread(nullptr, {0, 0, 0}, ball, {0, -0.19f, 0});
  mobile->StepSimulation(0.01);  // at rest: calm
  EXPECT_EQ(mobile->SubstepCount(0.01), 1);

  // Spinning at w about an axis through its centre, the ball's joint 0.01 from the centre
  // would leave its circle by w^2 * 0.01 * 0.01^2 / 2 in one step: 0.45 mm at 30 rad/s.
  dBodySetAngularVel(ball->ODEBody(), 30, 0, 0);
  EXPECT_EQ(mobile->SubstepCount(0.01), 3);  // ceil(sqrt(0.45 / 0.1))
  dBodySetAngularVel(ball->ODEBody(), 0, 0, 4);
  EXPECT_EQ(mobile->SubstepCount(0.01), 1);

  // A gust pending on a fast-turning ball pushes it for the whole frame in the sub-steps.
  dBodySetAngularVel(ball->ODEBody(), 0, 30, 0);  // about the thread: the joint stays put
  ball->SetWindDirection({0, 0, 1});
  ball->SetWindStrength(1);
  ball->SetWindTime(1);
  mobile->StepSimulation(0.01);
  const TVector3f pending = PendingForce(ball->ODEBody());
  ASSERT_NEAR(pending.z, 0.5f, 1e-6f);
  const float before = ToVector(dBodyGetLinearVel(ball->ODEBody())).z;
  ASSERT_GT(mobile->SubstepCount(0.01), 1);
  mobile->StepSimulation(0.01);
  const float gain = ToVector(dBodyGetLinearVel(ball->ODEBody())).z - before;
  // The thread holds the ball back a little; without the later sub-steps it would gain at
  // most a third of F/m h.
  EXPECT_NEAR(gain, 0.5f / 0.004f * 0.01f, 0.25f);
  EXPECT_LT(qm::testing::MaxJointSeparation(*mobile), 1e-4f);
}

TEST_F(MobileStepTest, TheSceneObjectTakesTheBodysPose) {
  auto* ball = AddBall(0.0f);
  ball->SetPosition(0.1f, -0.2f, 0.3f);
  dMatrix3 r;
  dRFromEulerAngles(r, 0.3f, -0.7f, 1.1f);
  dBodySetRotation(ball->ODEBody(), r);
  mobile->UpdateGeometries();
  // The library keeps the rotation in its own form: read back what it holds.
  const dReal* held = dBodyGetRotation(ball->ODEBody());
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(held[i], r[i], 1e-6f);
    r[i] = held[i];
  }

  const scenegraph::TMatrix4f& m = ball->Geometry()->Matrix();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(m.m[i][j], r[j * 4 + i]) << i << "," << j;
    }
    EXPECT_EQ(m.m[i][3], 0.0f);
  }
  ExpectNear(m.Row(3), {0.1f, -0.2f, 0.3f});
  // A point of the body lands where the body's pose puts it, moved by the root.
  const TVector3f local{0.02f, 0.0f, -0.01f};
  const TVector3f world = ball->Geometry()->LocalToAbsolute(local);
  const TVector3f physics = {0.1f + r[0] * local.x + r[1] * local.y + r[2] * local.z,
                             -0.2f + r[4] * local.x + r[5] * local.y + r[6] * local.z,
                             0.3f + r[8] * local.x + r[9] * local.y + r[10] * local.z};
  ExpectNear(world, physics + TVector3f{0, 2.4f, 0}, 1e-6f);
}

TEST_F(MobileStepTest, BallsBowsAndWeightsAreBuiltAsGiven) {
  scenegraph::TGLMaterialLibrary library;
  auto ball =
      std::make_unique<TMobileBall>(mobile.get(), 0.015f, 0.006f, 1.0f / 3000, &library, "Ball");
  EXPECT_FLOAT_EQ(ball->Sphere()->Radius, 0.015f);
  EXPECT_EQ(ball->Sphere()->Slices, 32);
  EXPECT_EQ(ball->Sphere()->Stacks, 32);
  EXPECT_EQ(ball->Sphere()->Material.MaterialLibrary, &library);
  EXPECT_EQ(ball->Sphere()->Material.LibMaterialName, "Ball");
  EXPECT_FLOAT_EQ(ball->AirResistanceFactor(), 1.0f / 3000);
  dMass mass;
  dBodyGetMass(ball->ODEBody(), &mass);
  EXPECT_FLOAT_EQ(mass.mass, 0.006f);

  auto bow = std::make_unique<TMobileBow>(mobile.get(), 0.2f, 0.08f, 0.003f, &library, "Bow");
  const std::vector<TVector3f> nodes = {
      {0, 0, 0}, {0.05f, 0.06f, 0}, {0.1f, 0.08f, 0}, {0.15f, 0.06f, 0}, {0.2f, 0, 0}};
  ASSERT_EQ(bow->Pipe()->NodeCount(), 5);
  for (int i = 0; i < 5; ++i) {
    ExpectNear(bow->Pipe()->Node(i), nodes[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(bow->AirResistanceFactor(), 0.0f);
  EXPECT_EQ(bow->Pipe()->Division, 10);
  EXPECT_EQ(bow->Pipe()->Slices, 5);
  EXPECT_FLOAT_EQ(bow->Pipe()->Radius, 0.0005f);
  dBodyGetMass(bow->ODEBody(), &mass);
  EXPECT_FLOAT_EQ(mass.mass, 0.003f);
  ExpectNear(ToVector(mass.c), {}, 0.0f);
  // The box reaches from the origin: its inertia about the origin, by the parallel axes.
  const float izz =
      0.003f * (0.2f * 0.2f + 0.08f * 0.08f) / 12 + 0.003f * (0.1f * 0.1f + 0.04f * 0.04f);
  EXPECT_NEAR(mass.I[10], izz, izz * 1e-4f);
  bow->SetPosition(1, 2, 3);
  const TVector3f top = bow->Geometry()->Matrix().TransformPoint(bow->Pipe()->Node(2));
  ExpectNear(top, {1.1f, 2.08f, 3});

  auto weight = std::make_unique<TMobileWeight>(mobile.get(), 0.05f, 0.01f);
  EXPECT_FALSE(weight->Sphere()->Visible());
  EXPECT_FLOAT_EQ(weight->Sphere()->Radius, 0.01f);
  dBodyGetMass(weight->ODEBody(), &mass);
  EXPECT_FLOAT_EQ(mass.mass, 0.05f);
}

}  // namespace
}  // namespace qm::mobiles
