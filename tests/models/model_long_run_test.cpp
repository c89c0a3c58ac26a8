// Each model, built as it is, stays whole for one simulated hour of 0.01 s steps in the wind
// of the scene's generator, at the default settings and at the sliders' extremes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "models/mobile_pellar.h"
#include "models/mobile_stellor.h"
#include "scene/wind_generator.h"
#include "support/mobile_fixture.h"

namespace qm::models {
namespace {

using namespace physics;
using qm::testing::MaxJointSeparation;
using qm::testing::ToVector;

struct TWind {
  const char* name;
  float strength, duration, pause, homogeneity;
};
constexpr TWind kDefaultWind{"DefaultWind", 0.5f, 5, 15, 85};
constexpr TWind kExtremeWind{"ExtremeWind", 10, 10, 0, 100};

struct TModel {
  const char* name;
  std::function<std::unique_ptr<mobiles::TMobile>(const mobiles::TMobileData*,
                                                  scenegraph::TGLScene*, scenegraph::TGLDummyCube*)>
      create;
};

template <typename T>
TModel Model(const char* aName) {
  return {aName, [](const mobiles::TMobileData* d, scenegraph::TGLScene* s,
                    scenegraph::TGLDummyCube* r) { return std::make_unique<T>(d, s, r); }};
}

class ModelLongRunTest : public qm::testing::MobileTest,
                         public ::testing::WithParamInterface<std::tuple<TModel, TWind>> {};

TEST_P(ModelLongRunTest, StaysWholeForAnHour) {
  const auto& [model, settings] = GetParam();
  mobile.reset();
  mobile = model.create(&data, &scene, &root);

  // How far from the fixed point any part may get: its start, plus the slack of the chain.
  float reach = 0;
  for (int i = 0; i < mobile->ObjectCount(); ++i) {
    if (auto* part = dynamic_cast<mobiles::TMobilePart*>(mobile->Objects(i))) {
      reach = std::max(reach, Length(part->GetPosition()));
    }
  }
  reach += 0.1f;

  TRandomGenerator random{20261215};
  scene::TWindGenerator wind{random};
  wind.SetWindStrength(settings.strength, *mobile);
  wind.SetWindDuration(settings.duration, *mobile);
  wind.SetWindPause(settings.pause, *mobile);
  wind.SetWindHomogeneity(settings.homogeneity, *mobile);

  constexpr int kSteps = 360000;
  float worstSeparation = 0;
  float farthest = 0;
  for (int step = 0; step < kSteps; ++step) {
    wind.GenerateWind(*mobile);
    mobile->StepSimulation(0.01);
    if (step % 50 != 0 && step != kSteps - 1) {
      continue;
    }
    worstSeparation = std::max(worstSeparation, MaxJointSeparation(*mobile));
    for (int i = 0; i < mobile->ObjectCount(); ++i) {
      if (auto* part = dynamic_cast<mobiles::TMobilePart*>(mobile->Objects(i))) {
        const TVector3f p = ToVector(dBodyGetPosition(part->ODEBody()));
        farthest = std::max(farthest, Length(p));
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z))
            << "part " << i << " at step " << step;
      }
    }
    ASSERT_LT(worstSeparation, 1e-3f) << "at step " << step;
    ASSERT_LT(farthest, reach) << "at step " << step;
  }
  RecordProperty("MaxJointSeparation_mm", std::to_string(worstSeparation * 1000));
  std::printf("%s %s: largest joint separation %.4f mm, farthest part %.3f m\n", model.name,
              settings.name, worstSeparation * 1000, farthest);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelLongRunTest,
                         ::testing::Combine(::testing::Values(Model<TMobilePellar>("Pellar"),
                                                              Model<TMobileStellor>("Stellor")),
                                            ::testing::Values(kDefaultWind, kExtremeWind)),
                         [](const auto& aInfo) {
                           return std::string(std::get<0>(aInfo.param).name) + "_" +
                                  std::get<1>(aInfo.param).name;
                         });

}  // namespace
}  // namespace qm::models
