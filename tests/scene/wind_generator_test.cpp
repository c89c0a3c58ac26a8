#include "scene/wind_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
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

// The pause after each wave of a run of aSeconds in steps of aStep, driven as the frame's
// progress event does (the wind, then the mobile's step): how long the wave drew it to be and
// how much simulated time passed until the next wave.
struct TPause {
  float drawn;
  double lasted;
};

class WindPauseTest : public WindGeneratorTest, public ::testing::WithParamInterface<double> {
 protected:
  std::vector<TPause> Pauses(double aStep, double aSeconds) {
    wind.SetWindDuration(0, *mobile);  // no part keeps a gust: every wave draws alike
    wind.SetWindPause(kPause, *mobile);
    std::vector<TPause> pauses;
    double waveStart = -1;
    const int steps = static_cast<int>(aSeconds / aStep + 0.5);
    for (int i = 0; i < steps; ++i) {
      const double now = i * aStep;
      const float left = wind.WindPauseCntDown();
      wind.GenerateWind(*mobile);
      if (wind.WindPauseCntDown() > left) {  // a wave, which draws the next pause
        if (waveStart >= 0) {
          pauses.back().lasted = now - waveStart;
        }
        pauses.push_back({wind.WindPauseCntDown(), -1});
        waveStart = now;
      }
      mobile->StepSimulation(aStep);
    }
    pauses.pop_back();  // still running
    return pauses;
  }

  static constexpr float kPause = 3;
};

// A pause of D seconds lasts D seconds of simulated time, whatever the length of the steps
// (to within the two events that see it start and end); never longer than WindPause.
TEST_P(WindPauseTest, LastsTheSimulatedTimeItWasDrawnWithWhateverTheStep) {
  const double step = GetParam();
  const std::vector<TPause> pauses = Pauses(step, 60);
  ASSERT_GE(pauses.size(), 20u);
  for (size_t i = 0; i < pauses.size(); ++i) {
    EXPECT_LE(pauses[i].drawn, kPause) << "pause " << i;
    EXPECT_NEAR(pauses[i].lasted, pauses[i].drawn, 2 * step)
        << "pause " << i << " in steps of " << step << " s";
  }
}

// The same simulated time in steps of another length gives the same waves: the same pauses,
// each as long, so the gusts come at the same times.
TEST_P(WindPauseTest, TheSameTimeInOtherStepsGivesTheSameWaves) {
  const double step = GetParam();
  const std::vector<TPause> reference = Pauses(0.01, 60);
  TRandomGenerator again{4711};
  TWindGenerator other{again};
  std::swap(wind, other);
  const std::vector<TPause> pauses = Pauses(step, 60);
  const size_t common = std::min(pauses.size(), reference.size());
  ASSERT_GE(common, 20u);
  EXPECT_LE(std::max(pauses.size(), reference.size()) - common, 1u);
  double time = 0;
  double referenceTime = 0;
  for (size_t i = 0; i < common; ++i) {
    EXPECT_EQ(pauses[i].drawn, reference[i].drawn) << "pause " << i;
    time += pauses[i].lasted;
    referenceTime += reference[i].lasted;
    // Each pause may end up to two steps late, in either run.
    EXPECT_NEAR(time, referenceTime, 2 * (i + 1) * std::max(step, 0.01))
        << "wave " << i + 1 << " in steps of " << step << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, WindPauseTest,
                         ::testing::Values(0.005, 0.01, 1.0 / 60, 0.02, 0.05));

// Over many waves the pauses spread over the whole range up to WindPause.
TEST_F(WindGeneratorTest, PausesSpreadUpToWindPause) {
  wind.SetWindPause(10, *mobile);
  float least = 10;
  float most = 0;
  double sum = 0;
  constexpr int kWaves = 200;
  for (int i = 0; i < kWaves; ++i) {
    wind.ResetWind(*mobile);
    wind.GenerateWind(*mobile);
    const float pause = wind.WindPauseCntDown();
    least = std::min(least, pause);
    most = std::max(most, pause);
    sum += pause;
  }
  EXPECT_GE(least, 0.0f);
  EXPECT_LT(least, 1.0f);
  EXPECT_LE(most, 10.0f);
  EXPECT_GT(most, 9.0f);
  EXPECT_NEAR(sum / kWaves, 5.0, 1.0);
}

// A wave gives each part that has no gust one within the limits (duration up to WindDuration,
// strength up to WindStrength, a level direction near the wave's common one), and leaves a
// part that is still in its gust as it is.
TEST_F(WindGeneratorTest, AWaveGivesPartsWithoutAGustOneWithinTheLimits) {
  wind.SetWindStrength(2, *mobile);
  wind.SetWindDuration(4, *mobile);
  wind.SetWindHomogeneity(50, *mobile);
  balls[1]->SetWindTime(1.5f);
  balls[1]->SetWindStrength(0.25f);
  balls[1]->SetWindDirection({1, 0, 0});
  wind.GenerateWind(*mobile);
  EXPECT_EQ(balls[1]->WindTime(), 1.5f);
  EXPECT_EQ(balls[1]->WindStrength(), 0.25f);
  EXPECT_EQ(balls[1]->WindDirection(), (TVector3f{1, 0, 0}));
  for (TMobileBall* ball : {balls[0], balls[2]}) {
    EXPECT_GT(ball->WindTime(), 0.0f);
    EXPECT_LE(ball->WindTime(), 4.0f);
    EXPECT_GT(ball->WindStrength(), 0.0f);
    EXPECT_LE(ball->WindStrength(), 2.0f);
    EXPECT_EQ(ball->WindDirection().y, 0.0f);
  }
  // The deviations from the common direction lie within +-0.25 (half of 50 %) each way.
  const TVector3f difference = balls[0]->WindDirection() - balls[2]->WindDirection();
  EXPECT_LE(std::abs(difference.x), 0.5f);
  EXPECT_LE(std::abs(difference.z), 0.5f);
  EXPECT_NE(balls[0]->WindDirection(), balls[2]->WindDirection());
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
