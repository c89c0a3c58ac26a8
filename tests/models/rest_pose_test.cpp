// Each model left to settle without wind: the tilt of every level and where it hangs, against
// the numbers its build gives today, so that a changed number in a model cannot pass unseen.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "mobiles/mobile_bow.h"
#include "models/mobile_model.h"
#include "models/ondrel_wing.h"
#include "models/stellor_circle.h"
#include "support/mobile_fixture.h"

namespace qm::models {
namespace {

using mobiles::TMobilePartSingleODEBodyAndGeom;

// A level as it hangs: the angles of its body's x and z axes above the horizontal, in
// degrees, and the height of its body's origin in the mobile's coordinates, in metres.
struct TLevelPose {
  float tiltX;
  float tiltZ;
  float y;
};

struct TRestPose {
  TMobileModel model;
  std::vector<TLevelPose> levels;
};

// The parts that make a model's levels: bows, rings, wings.
bool IsLevel(TMobileModel aModel, const mobiles::TMobileBaseObject* aObject) {
  switch (aModel) {
    case mmCalvane:
    case mmPellar:
      return dynamic_cast<const mobiles::TMobileBow*>(aObject) != nullptr;
    case mmStellor:
      return dynamic_cast<const TStellorCircle*>(aObject) != nullptr;
    case mmOndrel:
      return dynamic_cast<const TOndrelWing*>(aObject) != nullptr;
  }
  return false;
}

class RestPoseTest : public qm::testing::MobileTest,
                     public ::testing::WithParamInterface<TRestPose> {};

TEST_P(RestPoseTest, EveryLevelHangsAsTheModelsNumbersMakeIt) {
  const TRestPose& expected = GetParam();
  mobile.reset();
  mobile = CreateMobileModel(expected.model, &data, &scene, &root);
  for (int step = 0; step < 3000; ++step) {  // 30 s without wind
    mobile->StepSimulation(0.01);
  }
  std::vector<TLevelPose> levels;
  for (int i = 0; i < mobile->ObjectCount(); ++i) {
    if (!IsLevel(expected.model, mobile->Objects(i))) {
      continue;
    }
    const auto* part = dynamic_cast<const TMobilePartSingleODEBodyAndGeom*>(mobile->Objects(i));
    ASSERT_NE(part, nullptr);
    const physics::dReal* r = physics::dBodyGetRotation(part->ODEBody());
    const physics::dReal* p = physics::dBodyGetPosition(part->ODEBody());
    constexpr double kDegrees = 180 / std::numbers::pi;
    levels.push_back({static_cast<float>(std::asin(r[4]) * kDegrees),
                      static_cast<float>(std::asin(r[6]) * kDegrees), static_cast<float>(p[1])});
  }
  ASSERT_EQ(levels.size(), expected.levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    EXPECT_NEAR(levels[i].tiltX, expected.levels[i].tiltX, 0.1f);
    EXPECT_NEAR(levels[i].tiltZ, expected.levels[i].tiltZ, 0.1f);
    EXPECT_NEAR(levels[i].y, expected.levels[i].y, 0.0005f);
  }
  EXPECT_LT(qm::testing::MaxJointSeparation(*mobile), 1e-4f) << "whole";
}

// Calvane's bows hang askew by their own numbers (their balls and wings are not balanced on
// the threads); Pellar's levels dip by less than a degree toward the small ball; Stellor's
// rings hang square, one inside the other; Ondrel's wings turn from about 55 degrees at the
// top to level at the bottom.
const TRestPose kRestPoses[] = {
    {mmCalvane,
     {{10.85f, 0, -0.6272f},
      {-8.06f, 0, -0.7142f},
      {-14.54f, 0, -0.8077f},
      {-17.20f, 0, -0.9063f}}},
    {mmPellar,
     {{0.73f, 0, -0.675f},
      {0.73f, 0, -0.725f},
      {0.73f, 0, -0.775f},
      {0.73f, 0, -0.825f},
      {0.73f, 0, -0.875f},
      {0.73f, 0, -0.925f}}},
    {mmStellor, {{0, 0, -0.8f}, {0, 0, -0.8f}, {0, 0, -0.8f}, {0, 0, -0.8f}, {0, 0, -0.8f}}},
    {mmOndrel,
     {{54.75f, 0, -0.6027f},
      {41.73f, 0, -0.7579f},
      {31.19f, 0, -0.8918f},
      {21.74f, 0, -0.9825f},
      {13.53f, 0, -1.0511f},
      {7.45f, 0, -1.1099f},
      {1.73f, 0, -1.1515f},
      {-0.02f, 0, -1.1788f}}},
};

std::string ModelName(const ::testing::TestParamInfo<TRestPose>& aInfo) {
  static const char* const kNames[] = {"Calvane", "Pellar", "Stellor", "Ondrel"};
  return kNames[aInfo.param.model];
}

INSTANTIATE_TEST_SUITE_P(Models, RestPoseTest, ::testing::ValuesIn(kRestPoses), ModelName);

}  // namespace
}  // namespace qm::models
