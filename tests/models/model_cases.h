#pragma once

// The four models and the two winds that the long and the short runs of the models share.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "mobiles/mobile.h"
#include "models/mobile_calvane.h"
#include "models/mobile_ondrel.h"
#include "models/mobile_pellar.h"
#include "models/mobile_stellor.h"
#include "scene/wind_generator.h"

namespace qm::models::cases {

struct TWind {
  const char* name;
  float strength, duration, pause, homogeneity;
};
// The options' defaults, and the sliders' extremes.
constexpr TWind kDefaultWind{"DefaultWind", 0.5f, 5, 15, 85};
constexpr TWind kExtremeWind{"ExtremeWind", 10, 10, 0, 100};

struct TModel {
  const char* name;
  std::function<std::unique_ptr<mobiles::TMobile>(const mobiles::TMobileData*,
                                                  scenegraph::TGLScene*, scenegraph::TGLDummyCube*)>
      create;
};

// Names for the test's report in place of the parameters' bytes.
inline void PrintTo(const TWind& aWind, std::ostream* aStream) {
  *aStream << aWind.name;
}
inline void PrintTo(const TModel& aModel, std::ostream* aStream) {
  *aStream << aModel.name;
}

template <typename T>
TModel Model(const char* aName) {
  return {aName, [](const mobiles::TMobileData* d, scenegraph::TGLScene* s,
                    scenegraph::TGLDummyCube* r) { return std::make_unique<T>(d, s, r); }};
}

// Every model in every wind, as parameters of a test, named Model_Wind.
inline auto EveryModelInEveryWind() {
  return ::testing::Combine(
      ::testing::Values(Model<TMobileCalvane>("Calvane"), Model<TMobilePellar>("Pellar"),
                        Model<TMobileStellor>("Stellor"), Model<TMobileOndrel>("Ondrel")),
      ::testing::Values(kDefaultWind, kExtremeWind));
}
inline std::string ModelAndWindName(
    const ::testing::TestParamInfo<std::tuple<TModel, TWind>>& aInfo) {
  return std::string(std::get<0>(aInfo.param).name) + "_" + std::get<1>(aInfo.param).name;
}

// The scene's wind generator with the given settings for the mobile.
inline void ApplyWind(scene::TWindGenerator& aGenerator, const TWind& aWind,
                      mobiles::TMobile& aMobile) {
  aGenerator.SetWindStrength(aWind.strength, aMobile);
  aGenerator.SetWindDuration(aWind.duration, aMobile);
  aGenerator.SetWindPause(aWind.pause, aMobile);
  aGenerator.SetWindHomogeneity(aWind.homogeneity, aMobile);
}

}  // namespace qm::models::cases
