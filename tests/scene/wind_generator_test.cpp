/*
 * Checks how wind is dealt out to three balls hung on threads from a mobile. The fixture's random
 * source has a fixed seed, so a test can run a second source from the same seed and predict the
 * drawn values exactly. Setters shape the wave, GenerateWind hands it out, and direction, time and
 * strength are read back from the balls. One draw more or less in the generator shifts the values
 * after it and breaks these expectations.
 */
#include "scene/wind_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "mobiles/mobile_ball.h"
#include "support/mobile_fixture.h"

namespace qm::scene {
namespace {

using mobiles::TMobileBall;

class WindGeneratorTest : public qm::testing::MobileTest {
 protected:
  WindGeneratorTest() {
    for (int i = 0; i < 3; ++i) {
      auto* ball = mobile->AddPart(
          std::make_unique<TMobileBall>(mobile.get(), 0.01f, 0.005f, 0.001f, nullptr, ""));
      ball->SetPosition(0.1f * static_cast<float>(i), -0.3f, 0);
      mobile->BindThread(nullptr, {0.1f * static_cast<float>(i), 0, 0}, ball,
                         {0.1f * static_cast<float>(i), -0.29f, 0});
      balls.push_back(ball);
    }
  }

  TRandomGenerator random{4711};
  // Members are built in declaration order, so random has to stand above wind, which takes it at
  // construction.
  TWindGenerator wind{random};
  std::vector<TMobileBall*> balls;
};

TEST_F(WindGeneratorTest, AWaveDrawsItsNumbersInOrderAndSkipsPartsInAGust) {
  wind.SetWindStrength(2, *mobile);
  wind.SetWindDuration(4, *mobile);
  wind.SetWindPause(10, *mobile);
  wind.SetWindHomogeneity(50, *mobile);
  balls[1]->SetWindTime(1.5f);  // still in its gust

  TRandomGenerator replay{4711};
  auto r = [&] { return static_cast<float>(replay.Next()); };
  const float r1 = r();
  const float r2 = r();
  wind.GenerateWind(*mobile);
  for (TMobileBall* ball : {balls[0], balls[2]}) {
    // The declarators run from left to right, which fixes the order of the four draws. At
    // homogeneity 50 half of a ball's own deviation counts: r1 = 0.2 and r3 = 0.9 give x = 0.3 -
    // 0.4 * 0.5 = 0.1.
    const float r3 = r(), r4 = r(), r5 = r(), r6 = r();
    EXPECT_EQ(ball->WindDirection(),
              (TVector3f{0.5f - r1 + (0.5f - r3) * 0.5f, 0, 0.5f - r2 + (0.5f - r4) * 0.5f}));
    EXPECT_EQ(ball->WindTime(), r5 * 4);
    EXPECT_EQ(ball->WindStrength(), r6 * 2);
  }
  EXPECT_EQ(balls[1]->WindTime(), 1.5f);
  EXPECT_EQ(balls[1]->WindStrength(), 0.0f);
  // The eleventh draw: two for the wave and four for each of two balls came before it, and the
  // ball still in its gust took none.
  EXPECT_EQ(wind.WindPauseCntDown(), r() * 10);

  // The pause counts down by the mobile's last step.
  mobile->StepSimulation(0.01);
  const float before = wind.WindPauseCntDown();
  wind.GenerateWind(*mobile);
  EXPECT_FLOAT_EQ(wind.WindPauseCntDown(), before - 0.01f);
}

TEST_F(WindGeneratorTest, HomogeneityZeroGivesEveryPartTheCommonDirection) {
  wind.SetWindHomogeneity(0, *mobile);
  TRandomGenerator replay{4711};
  const float r1 = static_cast<float>(replay.Next());
  const float r2 = static_cast<float>(replay.Next());
  wind.GenerateWind(*mobile);
  for (TMobileBall* ball : balls) {
    EXPECT_EQ(ball->WindDirection(), (TVector3f{0.5f - r1, 0, 0.5f - r2}));
  }
}

TEST_F(WindGeneratorTest, ASetterDuringAPauseStartsANewWaveForEveryPart) {
  wind.SetWindDuration(0, *mobile);
  wind.GenerateWind(*mobile);
  for (TMobileBall* ball : balls) {
    EXPECT_EQ(ball->WindTime(), 0.0f) << "a gust of no duration";
  }
  wind.SetWindDuration(5, *mobile);
  wind.GenerateWind(*mobile);
  ASSERT_GT(wind.WindPauseCntDown(), 0.0f);
  for (TMobileBall* ball : balls) {
    EXPECT_GT(ball->WindTime(), 0.0f);
  }

  // Ends the running pause and the gusts at once, but the old directions stay readable until the
  // next wave replaces them.
  wind.SetWindPause(3, *mobile);
  EXPECT_EQ(wind.WindPauseCntDown(), 0.0f);
  std::vector<TVector3f> old;
  for (TMobileBall* ball : balls) {
    EXPECT_EQ(ball->WindTime(), 0.0f);
    old.push_back(ball->WindDirection());
  }
  wind.GenerateWind(*mobile);
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_GT(balls[i]->WindTime(), 0.0f);
    EXPECT_NE(balls[i]->WindDirection(), old[i]);
  }
}

}  // namespace
}  // namespace qm::scene
