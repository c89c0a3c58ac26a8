// Small mobiles hang still and hold together over long runs with wind.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mobiles/mobile.h"
#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_bow.h"
#include "support/mobile_fixture.h"

namespace qm::mobiles {
namespace {

using namespace physics;
using qm::testing::MaxJointSeparation;
using qm::testing::ToVector;

class MobileStabilityTest : public qm::testing::MobileTest {
 protected:
  TMobileBall* AddBall(const TVector3f& aPosition, float aMass = 0.006f) {
    auto* ball = mobile->AddPart(
        std::make_unique<TMobileBall>(mobile.get(), 0.015f, aMass, 1.0f / 3000, nullptr, ""));
    ball->SetPosition(aPosition);
    return ball;
  }

  // Gusts in a fixed rhythm: every 0.7 s each part gets a gust of 0.3 s from a direction that
  // turns from gust to gust.
  void Blow(int aStep) {
    if (aStep % 70 != 0) {
      return;
    }
    const float angle = 0.9f * static_cast<float>(aStep / 70);
    for (int i = 0; i < mobile->ObjectCount(); ++i) {
      if (auto* part = dynamic_cast<TMobilePart*>(mobile->Objects(i))) {
        part->SetWindDirection({std::cos(angle), 0.2f, std::sin(angle)});
        part->SetWindStrength(10.0f);
        part->SetWindTime(0.3f);
      }
    }
  }

  // Runs the steps and returns the largest joint separation seen; fails on a NaN. Records in
  // fMaxSwing how far any part moved from where it was at the start.
  float Run(int aSteps, bool aWind) {
    std::vector<TVector3f> start;
    for (int i = 0; i < mobile->ObjectCount(); ++i) {
      if (auto* part = dynamic_cast<TMobilePart*>(mobile->Objects(i))) {
        start.push_back(ToVector(dBodyGetPosition(part->ODEBody())));
      }
    }
    fMaxSwing = 0.0f;
    float worst = 0.0f;
    for (int step = 0; step < aSteps; ++step) {
      if (aWind) {
        Blow(step);
      }
      mobile->StepSimulation(0.01);
      worst = std::max(worst, MaxJointSeparation(*mobile));
      for (int i = 0, k = 0; i < mobile->ObjectCount(); ++i) {
        if (auto* part = dynamic_cast<TMobilePart*>(mobile->Objects(i))) {
          const TVector3f p = ToVector(dBodyGetPosition(part->ODEBody()));
          fMaxSwing = std::max(fMaxSwing, Length(p - start[static_cast<size_t>(k++)]));
        }
      }
      if (std::isnan(worst)) {
        ADD_FAILURE() << "NaN at step " << step;
        return worst;
      }
    }
    return worst;
  }

  float fMaxSwing = 0.0f;

  static float Speed(TMobilePart* aPart) {
    return Length(ToVector(dBodyGetLinearVel(aPart->ODEBody())));
  }
};

TEST_F(MobileStabilityTest, ABallOnAThreadHangsStillAndHoldsInTheWind) {
  TMobileBall* ball = AddBall({0, -0.3f, 0});
  mobile->BindThread(nullptr, {0, 0, 0}, ball, {0, -0.3f + 0.015f, 0});

  EXPECT_LT(Run(300, false), 1e-4f);
  EXPECT_LT(fMaxSwing, 1e-3f);
  EXPECT_TRUE(ball->IsCalmed());
  EXPECT_LT(Speed(ball), 1e-3f);
  EXPECT_NEAR(ball->GetPosition().y, -0.3f, 1e-3f);
  EXPECT_NEAR(Length(ball->Geometry()->Matrix().Row(3) - TVector3f{0, -0.3f, 0}), 0.0f, 1e-3f);

  EXPECT_LT(Run(10000, true), 1e-3f);
  EXPECT_GT(fMaxSwing, 0.02f) << "the wind moved it";
  const TVector3f p = ball->Geometry()->Matrix().Row(3);
  EXPECT_LT(Length(p), 0.3f + 1e-3f) << "the ball stays on its thread";
}

TEST_F(MobileStabilityTest, ABowWithTwoBallsHangsLevelAndHoldsInTheWind) {
  // A bow of 0.2 m hangs from its middle; a ball hangs from each end. The bow's mass acts at
  // its left end, so the left ball is lighter by as much.
  auto* bow =
      mobile->AddPart(std::make_unique<TMobileBow>(mobile.get(), 0.2f, 0.04f, 0.002f, nullptr, ""));
  bow->SetPosition(-0.1f, -0.24f, 0);
  TMobileBall* left = AddBall({-0.1f, -0.4f, 0}, 0.004f);
  TMobileBall* right = AddBall({0.1f, -0.4f, 0});
  mobile->BindThread(nullptr, {0, 0, 0}, bow, {0, -0.2f, 0});
  mobile->BindThread(bow, {-0.1f, -0.24f, 0}, left, {-0.1f, -0.385f, 0});
  mobile->BindThread(bow, {0.1f, -0.24f, 0}, right, {0.1f, -0.385f, 0});
  ASSERT_EQ(mobile->ObjectCount(), 6);
  ASSERT_EQ(mobile->Joints().size(), 6u);

  EXPECT_LT(Run(300, false), 1e-4f);
  EXPECT_LT(Speed(left), 1e-3f);
  EXPECT_NEAR(left->GetPosition().y, right->GetPosition().y, 1e-4f) << "balanced";
  EXPECT_NEAR(left->Geometry()->Matrix().Row(3).y, -0.4f, 2e-3f);

  EXPECT_LT(Run(10000, true), 1e-3f);
  EXPECT_GT(fMaxSwing, 0.02f) << "the wind moved it";
  for (TMobileBall* ball : {left, right}) {
    EXPECT_LT(Length(ball->Geometry()->Matrix().Row(3)), 0.45f) << "within reach of the top";
  }
}

}  // namespace
}  // namespace qm::mobiles
