// Each model in the wind follows the trajectory on record, bit for bit: the same numbers on
// every compiler and system (the Linux program and the Windows module under Wine alike),
// which the hour-long runs rely on when they run on one system only.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "mobiles/mobile_part.h"
#include "mobiles/mobile_thread.h"
#include "models/model_cases.h"
#include "scene/wind_generator.h"
#include "support/mobile_fixture.h"

namespace qm::models {
namespace {

using namespace physics;
using namespace qm::models::cases;

// FNV-1a over the bytes of the values given.
class TTrajectoryHash {
 public:
  void Add(const dReal* aValues, int aCount) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(aValues);
    for (std::size_t i = 0; i < aCount * sizeof(dReal); ++i) {
      fHash = (fHash ^ bytes[i]) * 1099511628211u;
    }
  }
  std::uint64_t Value() const { return fHash; }

 private:
  std::uint64_t fHash = 14695981039346656037u;
};

// Every part's position and orientation, and both bodies' views of every joint of the
// threads, after each step.
void AddState(const mobiles::TMobile& aMobile, TTrajectoryHash& aHash) {
  for (int i = 0; i < aMobile.ObjectCount(); ++i) {
    if (auto* part = dynamic_cast<mobiles::TMobilePart*>(aMobile.Objects(i));
        part != nullptr && part->ODEBody() != nullptr) {
      aHash.Add(dBodyGetPosition(part->ODEBody()), 3);
      aHash.Add(dBodyGetRotation(part->ODEBody()), 12);
    }
    if (auto* thread = dynamic_cast<mobiles::TMobileThread*>(aMobile.Objects(i))) {
      for (int k = 0; k < mobiles::TMobileThread::kJointCount; ++k) {
        dVector3 anchor;
        dJointGetBallAnchor(thread->Joint(k), anchor);
        aHash.Add(anchor, 3);
        dJointGetBallAnchor2(thread->Joint(k), anchor);
        aHash.Add(anchor, 3);
      }
    }
  }
}

// 20 simulated seconds: the default wind's first gust and the strongest wind's split steps.
constexpr int kSteps = 2000;

// The hashes on record, made by this test. After a change meant to alter the simulation, the
// failures name the new values.
const std::map<std::string, std::uint64_t> kRecorded = {
    {"Calvane_DefaultWind", 0x1697b2aa8cd17c86u}, {"Calvane_ExtremeWind", 0xb0c588a5a22c77c3u},
    {"Pellar_DefaultWind", 0x5b7624c6230f0d83u},  {"Pellar_ExtremeWind", 0xabfefc7f1efb8317u},
    {"Stellor_DefaultWind", 0x1db791c547dd5bc7u}, {"Stellor_ExtremeWind", 0x4c9a574ad85d518cu},
    {"Ondrel_DefaultWind", 0xe74a5f9a18676352u},  {"Ondrel_ExtremeWind", 0x0c36bbe40744dd7cu},
};

class ModelTrajectoryTest : public qm::testing::MobileTest,
                            public ::testing::WithParamInterface<std::tuple<TModel, TWind>> {};

TEST_P(ModelTrajectoryTest, FollowsTheTrajectoryOnRecord) {
  const auto& [model, settings] = GetParam();
  mobile.reset();
  mobile = model.create(&data, &scene, &root);

  TRandomGenerator random{20261215};
  scene::TWindGenerator wind{random};
  ApplyWind(wind, settings, *mobile);
  TTrajectoryHash hash;
  int splitSteps = 0;
  for (int step = 0; step < kSteps; ++step) {
    wind.GenerateWind(*mobile);
    splitSteps += mobile->SubstepCount(0.01) > 1 ? 1 : 0;
    mobile->StepSimulation(0.01);
    AddState(*mobile, hash);
  }
  const std::string name = std::string(model.name) + "_" + settings.name;
  char text[32];
  std::snprintf(text, sizeof text, "0x%016" PRIx64 "u", hash.Value());
  EXPECT_EQ(hash.Value(), kRecorded.at(name))
      << name << ": " << text << " (" << splitSteps << " of " << kSteps << " steps split)";
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTrajectoryTest, EveryModelInEveryWind(), ModelAndWindName);

}  // namespace
}  // namespace qm::models
