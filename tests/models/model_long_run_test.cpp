// Each model, built as it is, stays whole for one simulated hour of 0.01 s steps in the wind
// of the scene's generator, at the default settings and at the sliders' extremes; so does each
// shipped design and two generated ones, in the strongest wind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "designs/design_generator.h"
#include "designs/design_reader.h"
#include "designs/designed_mobile.h"
#include "mobiles/mobile_thread.h"
#include "models/model_cases.h"
#include "scene/wind_generator.h"
#include "support/mobile_fixture.h"
#include "support/test_mobile_data.h"

namespace qm::models {
namespace {

using namespace physics;
using qm::testing::MaxJointSeparation;
using qm::testing::ToVector;

using namespace qm::models::cases;

// Each model is paired with each wind, which gives 4 x 2 = 8 tests.
class ModelLongRunTest : public qm::testing::MobileTest,
                         public ::testing::WithParamInterface<std::tuple<TModel, TWind>> {};

TEST_P(ModelLongRunTest, StaysWholeForAnHour) {
  const auto& [model, settings] = GetParam();
  mobile.reset();
  mobile = model.create(&data, &scene, &root);

  // How far from the fixed point each part's centre can get: down the threads (their length)
  // and across the parts (straight from a point of a part whose reach is known), plus a
  // centimetre. Each part keeps the points of it whose reach is known.
  std::map<PdxBody, std::vector<std::pair<TVector3f, float>>> known;
  auto reachAt = [&](PdxBody aBody, const TVector3f& aPoint) {
    float best = 1e9f;
    for (const auto& [point, reach] : known[aBody]) {
      best = std::min(best, reach + Length(aPoint - point));
    }
    return best;
  };
  auto centreOf = [&](PdxBody aBody) { return ToVector(dBodyGetPosition(aBody)); };
  for (int i = 0; i < mobile->ObjectCount(); ++i) {
    auto* thread = dynamic_cast<mobiles::TMobileThread*>(mobile->Objects(i));
    if (thread == nullptr || thread->ODEJoint2() == nullptr) {
      continue;
    }
    const TVector3f top = thread->Pipe()->Node(0);
    const TVector3f bottom = thread->Pipe()->Node(8);
    PdxBody from = dJointGetBody(thread->ODEJoint1(), 0);
    PdxBody to = dJointGetBody(thread->ODEJoint2(), 1);
    const float bottomReach =
        (from == nullptr ? Length(top) : reachAt(from, top)) + Length(bottom - top);
    known[to].push_back({bottom, bottomReach});
    known[to].push_back({centreOf(to), reachAt(to, centreOf(to))});
  }
  // A ball joint to the static world holds its body at the fixed point (a design's top thread).
  for (TdJointID joint : mobile->Joints()) {
    PdxBody a = dJointGetBody(joint, 0);
    PdxBody b = dJointGetBody(joint, 1);
    if (dJointGetType(joint) == dJointTypeBall && (a == nullptr) != (b == nullptr)) {
      PdxBody held = a != nullptr ? a : b;
      dVector3 anchor;
      dJointGetBallAnchor(joint, anchor);
      known[held].push_back({ToVector(anchor), Length(ToVector(anchor))});
      known[held].push_back({centreOf(held), reachAt(held, centreOf(held))});
    }
  }
  // What is welded or linked to a known part hangs with it: through a weld at its own centre,
  // through a ball joint at the joint's anchor. Repeated until every joint has been followed.
  for (bool grew = true; grew;) {
    grew = false;
    for (TdJointID joint : mobile->Joints()) {
      PdxBody a = dJointGetBody(joint, 0);
      PdxBody b = dJointGetBody(joint, 1);
      if (a == nullptr || b == nullptr || known.count(a) + known.count(b) != 1) {
        continue;
      }
      if (known.count(b) != 0) {
        std::swap(a, b);
      }
      if (dJointGetType(joint) == dJointTypeBall) {
        dVector3 anchor;
        dJointGetBallAnchor(joint, anchor);
        known[b].push_back({ToVector(anchor), reachAt(a, ToVector(anchor))});
        known[b].push_back({centreOf(b), reachAt(b, centreOf(b))});
      } else {
        known[b].push_back({centreOf(b), reachAt(a, centreOf(b))});
      }
      grew = true;
    }
  }

  std::map<PdxBody, float> limit;
  ASSERT_FALSE(known.empty());
  for (int i = 0; i < mobile->ObjectCount(); ++i) {
    auto* part = dynamic_cast<mobiles::TMobilePart*>(mobile->Objects(i));
    if (part != nullptr && part->ODEBody() != nullptr) {
      ASSERT_EQ(known.count(part->ODEBody()), 1u) << "part " << i << " hangs from the top";
      limit[part->ODEBody()] = reachAt(part->ODEBody(), centreOf(part->ODEBody())) + 0.01f;
    }
  }

  TRandomGenerator random{20261215};
  scene::TWindGenerator wind{random};
  ApplyWind(wind, settings, *mobile);

  constexpr int kSteps = 360000;
  float worstSeparation = 0;
  float farthest = 0;
  int splitSteps = 0;
  for (int step = 0; step < kSteps; ++step) {
    wind.GenerateWind(*mobile);
    splitSteps += mobile->SubstepCount(0.01) > 1 ? 1 : 0;
    mobile->StepSimulation(0.01);
    worstSeparation = std::max(worstSeparation, MaxJointSeparation(*mobile));
    for (int i = 0; i < mobile->ObjectCount(); ++i) {
      auto* part = dynamic_cast<mobiles::TMobilePart*>(mobile->Objects(i));
      if (part != nullptr && part->ODEBody() != nullptr) {
        const TVector3f p = ToVector(dBodyGetPosition(part->ODEBody()));
        farthest = std::max(farthest, Length(p));
        ASSERT_LT(Length(p), limit.at(part->ODEBody())) << "part " << i << " at step " << step;
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z))
            << "part " << i << " at step " << step;
      }
    }
    ASSERT_LT(worstSeparation, 1e-3f) << "at step " << step;
  }
  RecordProperty("MaxJointSeparation_mm", std::to_string(worstSeparation * 1000));
  std::printf(
      "%s %s: largest joint separation %.4f mm, farthest part %.3f m, %d of %d steps split\n",
      model.name, settings.name, worstSeparation * 1000, farthest, splitSteps, kSteps);
  if (std::string(settings.name) == kDefaultWind.name) {
    EXPECT_EQ(splitSteps, 0) << "the default wind moves every model in single world steps";
  }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelLongRunTest, EveryModelInEveryWind(), ModelAndWindName);

// A mobile of a design: one of the data folder's, or the generator's.
TModel ShippedDesign(const char* aName) {
  return {
      aName,
      [aName](const mobiles::TMobileData* d, scenegraph::TGLScene* s, scenegraph::TGLDummyCube* r) {
        const auto* data = dynamic_cast<const qm::testing::TTestMobileData*>(d);
        const char delimiter = platform::PathDelimiter();
        const std::string file =
            AppendFolder(data->mobilesDir, "Designs", delimiter) + aName + ".mobile";
        return std::make_unique<designs::TDesignedMobile>(designs::LoadMobileDesign(file), d, s, r);
      }};
}

// The generated design of the first seed from 1 that aWanted picks.
TModel GeneratedDesign(const char* aName, bool (*aWanted)(const designs::TMobileDesign&)) {
  return {aName, [aWanted](const mobiles::TMobileData* d, scenegraph::TGLScene* s,
                           scenegraph::TGLDummyCube* r) {
            std::uint32_t seed = 1;
            while (!aWanted(designs::GenerateDesign(seed))) {
              ++seed;
            }
            return std::make_unique<designs::TDesignedMobile>(designs::GenerateDesign(seed), d, s,
                                                              r);
          }};
}

// The most shapes the generator makes, and the most levels with shapes that catch the wind.
bool MostShapes(const designs::TMobileDesign& aDesign) {
  return static_cast<int>(aDesign.shapes.size()) == designs::kMaxGeneratedShapes;
}
bool MostLevelsOfWings(const designs::TMobileDesign& aDesign) {
  return designs::LayOutDesign(aDesign).levels == designs::kMaxGeneratedLevels &&
         std::any_of(aDesign.shapes.begin(), aDesign.shapes.end(), [](const auto& aShape) {
           return aShape.kind == designs::shWing || aShape.kind == designs::shLeaf;
         });
}

INSTANTIATE_TEST_SUITE_P(
    Designs, ModelLongRunTest,
    ::testing::Combine(::testing::Values(ShippedDesign("Harbour"), ShippedDesign("Orchard"),
                                         ShippedDesign("Rings"),
                                         GeneratedDesign("MostShapes", MostShapes),
                                         GeneratedDesign("MostLevels", MostLevelsOfWings)),
                       ::testing::Values(kExtremeWind)),
    ModelAndWindName);

}  // namespace
}  // namespace qm::models
