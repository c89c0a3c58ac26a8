#include "designs/designed_mobile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "designs/design_generator.h"
#include "designs/design_hanging.h"
#include "designs/design_reader.h"
#include "designs/design_test_designs.h"
#include "mobiles/mobile_thread.h"
#include "support/mobile_fixture.h"

namespace qm::designs {
namespace {

using namespace physics;
using qm::testing::ToVector;

class DesignedMobileTest : public qm::testing::MobileTest {
 protected:
  TDesignedMobile& Build(const TMobileDesign& aDesign) {
    mobile.reset();
    mobile = std::make_unique<TDesignedMobile>(aDesign, &data, &scene, &root);
    return static_cast<TDesignedMobile&>(*mobile);
  }

  // Every body's neighbours through the mobile's joints and its threads' inner joints.
  static std::map<PdxBody, std::vector<PdxBody>> Neighbours(const TDesignedMobile& aMobile) {
    std::map<PdxBody, std::vector<PdxBody>> result;
    auto add = [&result](TdJointID aJoint) {
      PdxBody a = dJointGetBody(aJoint, 0);
      PdxBody b = dJointGetBody(aJoint, 1);
      if (a != nullptr && b != nullptr) {
        result[a].push_back(b);
        result[b].push_back(a);
      }
    };
    for (TdJointID joint : aMobile.Joints()) {
      add(joint);
    }
    for (int i = 0; i < aMobile.ObjectCount(); ++i) {
      if (auto* thread = dynamic_cast<mobiles::TMobileThread*>(aMobile.Objects(i))) {
        for (int k = 0; k < mobiles::TMobileThread::kJointCount; ++k) {
          add(thread->Joint(k));
        }
      }
    }
    return result;
  }

  // The moment about the vertical line through the arm's anchor of every body that hangs
  // below the arm, the arm's own included, with the masses the physics library holds; and
  // their total mass.
  static void MomentBelow(const TDesignedMobile& aMobile, int aArm, float& aMoment, float& aMass) {
    const auto neighbours = Neighbours(aMobile);
    const TVector3f anchor = aMobile.Layout().arms[static_cast<size_t>(aArm)].anchor;
    PdxBody bow = aMobile.Arm(aArm)->ODEBody();
    std::set<PdxBody> seen{bow};
    std::vector<PdxBody> open{bow};
    aMoment = 0;
    aMass = 0;
    while (!open.empty()) {
      PdxBody body = open.back();
      open.pop_back();
      dMass mass;
      dBodyGetMass(body, &mass);
      const TVector3f at = ToVector(dBodyGetPosition(body));
      aMoment += mass.mass * (at.x - anchor.x);
      aMass += mass.mass;
      for (PdxBody next : neighbours.at(body)) {
        // The thread the arm hangs on is the one body above its anchor.
        if (seen.insert(next).second && ToVector(dBodyGetPosition(next)).y < anchor.y) {
          open.push_back(next);
        }
      }
    }
  }

  // How far the arm's length leans from the horizontal, in degrees.
  static float Tilt(const mobiles::TMobileBow* aArm) {
    const dReal* r = dBodyGetRotation(aArm->ODEBody());
    return std::asin(std::min(1.0f, std::fabs(r[4]))) * 180.0f / std::numbers::pi_v<float>;
  }
};

TEST_F(DesignedMobileTest, BuildsEveryArmShapeAndThreadOfTheDesign) {
  const TMobileDesign design = ReadMobileDesign(kTestDesigns[0].text, "test.mobile");
  TDesignedMobile& built = Build(design);
  // An arm, a shape, a thread or the ceiling is an object; an arm has a thread.
  EXPECT_EQ(built.ObjectCount(),
            static_cast<int>(2 * design.arms.size() + design.shapes.size() + 1));
  for (size_t i = 0; i < design.arms.size(); ++i) {
    SCOPED_TRACE(design.arms[i].name);
    const mobiles::TMobileBow* arm = built.Arm(static_cast<int>(i));
    EXPECT_EQ(arm->Pipe()->Node(4).x, design.arms[i].width);
    EXPECT_EQ(arm->GetPosition(), built.Layout().arms[i].origin);
    dMass mass;
    dBodyGetMass(arm->ODEBody(), &mass);
    EXPECT_FLOAT_EQ(mass.mass, design.arms[i].mass);
  }
  for (size_t i = 0; i < design.shapes.size(); ++i) {
    dMass mass;
    dBodyGetMass(built.Shape(static_cast<int>(i))->ODEBody(), &mass);
    EXPECT_FLOAT_EQ(mass.mass, design.shapes[i].mass) << design.shapes[i].name;
  }
}

class DesignedMobileCaseTest : public DesignedMobileTest,
                               public ::testing::WithParamInterface<TTestDesign> {};

TEST_P(DesignedMobileCaseTest, EveryArmHangsWhereTheMomentsBelowItCancel) {
  TDesignedMobile& built = Build(ReadMobileDesign(GetParam().text, "test.mobile"));
  for (size_t i = 0; i < built.Design().arms.size(); ++i) {
    SCOPED_TRACE(built.Design().arms[i].name);
    float moment = 0;
    float mass = 0;
    MomentBelow(built, static_cast<int>(i), moment, mass);
    // Relative to the largest moment either side could have: the whole mass at the far end.
    EXPECT_LT(std::fabs(moment), 1e-5f * mass * built.Design().arms[i].width);
  }
}

TEST_P(DesignedMobileCaseTest, RestsLevelAndWholeForAMinuteWithoutWind) {
  TDesignedMobile& built = Build(ReadMobileDesign(GetParam().text, "test.mobile"));
  for (int step = 0; step < 6000; ++step) {
    built.StepSimulation(0.01);
  }
  for (size_t i = 0; i < built.Design().arms.size(); ++i) {
    EXPECT_LT(Tilt(built.Arm(static_cast<int>(i))), 1.0f) << built.Design().arms[i].name;
  }
  EXPECT_LT(qm::testing::MaxJointSeparation(built), 0.0001f);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignedMobileCaseTest, ::testing::ValuesIn(kTestDesigns),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Generated designs, simulated as the hand-written ones.
class GeneratedMobileTest : public DesignedMobileTest,
                            public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(GeneratedMobileTest, RestsLevelAndWholeForAMinuteWithoutWind) {
  TDesignedMobile& built = Build(GenerateDesign(GetParam()));
  EXPECT_EQ(qm::testing::BodiesInWorld(built.ODEWorld()), BodyCount(built.Design()));
  for (int step = 0; step < 6000; ++step) {
    built.StepSimulation(0.01);
  }
  for (size_t i = 0; i < built.Design().arms.size(); ++i) {
    EXPECT_LT(Tilt(built.Arm(static_cast<int>(i))), 1.0f) << built.Design().arms[i].name;
  }
  EXPECT_LT(qm::testing::MaxJointSeparation(built), 0.0001f);
}

// The designs in the data folder: read without a warning, and at rest as the others.
class ShippedDesignTest : public DesignedMobileTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedDesignTest, ReadsClearAndRestsLevelAndWholeForAMinute) {
  const std::string file =
      AppendFolder(data.mobilesDir, "Designs", platform::PathDelimiter()) + GetParam() + ".mobile";
  const TMobileDesign design = LoadMobileDesign(file);
  EXPECT_EQ(design.name, GetParam());
  EXPECT_EQ(design.warning, "");
  TDesignedMobile& built = Build(design);
  for (int step = 0; step < 6000; ++step) {
    built.StepSimulation(0.01);
  }
  for (size_t i = 0; i < design.arms.size(); ++i) {
    EXPECT_LT(Tilt(built.Arm(static_cast<int>(i))), 1.0f) << design.arms[i].name;
  }
  EXPECT_LT(qm::testing::MaxJointSeparation(built), 0.0001f);
}

// A written design hangs where the default view shows it whole, whatever its top thread: the
// shipped ones and one arm with the thread left out (0.1 m, up at the top edge as written); one
// too tall for the view has its middle at the camera's height; a generated one hangs as made.
TEST_F(DesignedMobileTest, EveryDesignHangsWithinTheDefaultView) {
  const std::string folder = AppendFolder(data.mobilesDir, "Designs", platform::PathDelimiter());
  const std::string kShapes = "[shape.x]\nshape = \"ball\"\n[shape.y]\nshape = \"ball\"\n";
  const std::string kOneArm = "[arm.a]\nleft = \"x\"\nright = \"y\"\n" + kShapes;
  const struct {
    std::string name;
    TMobileDesign design;
  } kCases[] = {
      {"Harbour", LoadMobileDesign(folder + "Harbour.mobile")},
      {"Orchard", LoadMobileDesign(folder + "Orchard.mobile")},
      {"Rings", LoadMobileDesign(folder + "Rings.mobile")},
      {"one arm", ReadMobileDesign(kOneArm, "one.mobile")},
  };
  for (const auto& c : kCases) {
    const TDesignLayout layout = LayOutDesign(c.design);
    const float drop = CeilingDrop(c.design, layout);
    EXPECT_TRUE(FitsDefaultView(c.design, LoweredLayout(layout, drop))) << c.name << " " << drop;
  }
  // One too tall for the view: its middle at the camera's height.
  const TMobileDesign tall = ReadMobileDesign(
      "[arm.a]\nthread = 0.6\nleft = \"b\"\nright = \"x\"\n"
      "[arm.b]\nthread = 0.6\nleft = \"c\"\nright = \"y\"\n"
      "[arm.c]\nthread = 0.6\nleft = \"z\"\nright = \"w\"\n" +
          kShapes + "[shape.z]\nshape = \"ball\"\n[shape.w]\nshape = \"ball\"\n",
      "tall.mobile");
  const TDesignLayout layout = LayOutDesign(tall);
  const float drop = CeilingDrop(tall, layout);
  EXPECT_NEAR((DesignTop(tall, layout) + layout.bottom) / 2 - drop, -kViewCameraDrop, 1e-5f);
  const TMobileDesign generated = GenerateDesign(5);
  EXPECT_EQ(CeilingDrop(generated, LayOutDesign(generated)), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedDesignTest,
                         ::testing::Values("Harbour", "Orchard", "Rings"));

// Natively the seeds 1 to 100, each a case of its own; under Wine, where the same designs step
// to the same numbers, the first ten.
#ifndef QM_GENERATED_REST_SEEDS
#define QM_GENERATED_REST_SEEDS 10
#endif
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedMobileTest,
                         ::testing::Range(1u, 1u + QM_GENERATED_REST_SEEDS));

}  // namespace
}  // namespace qm::designs
