/*
 * Checks the Pellar model twice: as built, and after it has settled under gravity. The first test
 * walks the six levels and compares positions, materials, balance, threads and joints with literal
 * numbers. The second steps the simulation and measures the small tilt that the leftover imbalance
 * of a level produces. Parts are addressed by index, so both tests depend on the order in which
 * the model adds them.
 */
#include "models/mobile_pellar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_bow.h"
#include "mobiles/mobile_thread.h"
#include "support/mobile_fixture.h"

namespace qm::models {
namespace {

using namespace physics;
using mobiles::TMobileBall;
using mobiles::TMobileBow;
using mobiles::TMobileThread;
using qm::testing::ToVector;

class PellarTest : public qm::testing::MobileTest {
 protected:
  PellarTest() {
    // The old mobile is destroyed before its replacement is built, so two models never stand under
    // root together.
    mobile.reset();
    mobile = std::make_unique<TMobilePellar>(&data, &scene, &root);
  }
  template <typename T>
  T* Object(int aIndex) {
    auto* object = dynamic_cast<T*>(mobile->Objects(aIndex));
    EXPECT_NE(object, nullptr) << "object " << aIndex;
    return object;
  }
};

TEST_F(PellarTest, SixLevelsOfBowAndTwoBallsOnALineOfThreads) {
  ASSERT_EQ(mobile->ObjectCount(), 24);
  const auto& pellar = data.glMaterialsPellar();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const float y = -0.67f - 0.05f * static_cast<float>(i);
    // Each level takes three places, bow, big ball and small ball; the threads follow from 18.
    // Level 2, for example, has objects 6, 7 and 8 and thread 20.
    auto* bow = Object<TMobileBow>(3 * i);
    auto* big = Object<TMobileBall>(3 * i + 1);
    auto* small = Object<TMobileBall>(3 * i + 2);
    ASSERT_TRUE(bow && big && small);
    // Half of the 0.44 between the balls, which sit at x = -0.39 and x = 0.05.
    EXPECT_EQ(bow->Pipe()->Node(2).x, 0.22f);
    EXPECT_EQ(bow->Pipe()->Node(2).y, 0.015f);
    EXPECT_EQ(bow->Pipe()->Material.MaterialLibrary, &pellar);
    EXPECT_EQ(bow->Pipe()->Material.LibMaterialName, "Bow");
    EXPECT_EQ(big->Sphere()->Radius, 0.015f);
    EXPECT_EQ(big->Sphere()->Material.LibMaterialName, "BigBall");
    EXPECT_EQ(big->AirResistanceFactor(), 0.001f);
    EXPECT_EQ(small->Sphere()->Radius, 0.0035f);
    EXPECT_EQ(small->Sphere()->Material.LibMaterialName, "SmallBall");
    EXPECT_EQ(small->AirResistanceFactor(), 0.0001f);
    EXPECT_EQ(bow->GetPosition(), (TVector3f{-0.39f, y, 0}));
    EXPECT_EQ(small->GetPosition(), (TVector3f{-0.39f, y, 0}));
    EXPECT_EQ(big->GetPosition(), (TVector3f{0.05f, y, 0}));
    EXPECT_EQ(ToVector(dBodyGetPosition(big->ODEBody())), big->GetPosition());

    // Balance about the thread at x = 0: the big ball against the small ball and the bow,
    // whose mass acts at its left end.
    dMass m;
    float moment = 0;
    // The casts give the three different pointer types one common type, which the braced list
    // needs.
    for (mobiles::TMobilePart* part :
         {static_cast<mobiles::TMobilePart*>(bow), static_cast<mobiles::TMobilePart*>(big),
          static_cast<mobiles::TMobilePart*>(small)}) {
      dBodyGetMass(part->ODEBody(), &m);
      // With the centre of mass at the body's origin in x, the part's position can serve as its
      // lever arm below.
      EXPECT_EQ(m.c[0], 0.0f);
      moment += m.mass * part->GetPosition().x;
    }
    // The sum is -2.22e-7, slightly heavy on the small ball's side. The tolerance of 1e-8 is tight
    // enough that a perfectly balanced level would fail.
    EXPECT_NEAR(moment, -0.000150222f + 0.00015f, 1e-8f);

    auto* thread = Object<TMobileThread>(18 + i);
    ASSERT_NE(thread, nullptr);
    // A thread starts 0.005 above the level over it, exactly where the previous thread ends:
    // thread 1 runs from -0.665 to -0.715. The first starts at the mobile's origin.
    const float top = i == 0 ? 0.0f : y + 0.05f + 0.005f;
    EXPECT_NEAR(thread->Pipe()->Node(0).y, top, 1e-6f);
    EXPECT_NEAR(thread->Pipe()->Node(8).y, y + 0.005f, 1e-6f);
    EXPECT_EQ(thread->Pipe()->Node(8).x, 0.0f);
    EXPECT_EQ(thread->Pipe()->Material.MaterialLibrary, &pellar);
    EXPECT_EQ(thread->Pipe()->Material.LibMaterialName, "Thread");
    // ODE reports a null body for the fixed world, from which the first thread hangs. The others
    // hang from the bow one level up, three places back in the list.
    EXPECT_EQ(dJointGetBody(thread->ODEJoint1(), 0),
              i == 0 ? nullptr : Object<TMobileBow>(3 * i - 3)->ODEBody());
    EXPECT_EQ(dJointGetBody(thread->ODEJoint2(), 1), bow->ODEBody());
  }

  // Two fixed joints a level, then two ball joints a thread.
  ASSERT_EQ(mobile->Joints().size(), 24u);
  for (int j = 0; j < 24; ++j) {
    EXPECT_EQ(dJointGetType(mobile->Joints()[static_cast<size_t>(j)]),
              j < 12 ? dJointTypeFixed : dJointTypeBall)
        << j;
  }
  EXPECT_EQ(root.Count(), 24);
}

TEST_F(PellarTest, EachLevelHangsNearlyLevelOnceSettled) {
  // 20 s of simulated time for the swing to die down.
  for (int step = 0; step < 2000; ++step) {
    mobile->StepSimulation(0.01);
  }
  for (int i = 0; i < 6; ++i) {
    auto* big = Object<TMobileBall>(3 * i + 1);
    auto* small = Object<TMobileBall>(3 * i + 2);
    const TVector3f a = ToVector(dBodyGetPosition(big->ODEBody()));
    const TVector3f b = ToVector(dBodyGetPosition(small->ODEBody()));
    // The small ball's side outweighs the big ball's by 2.2e-7 kg m against a restoring
    // moment of about 1.7e-4 N m per radian: the level dips by less than a degree that way.
    EXPECT_GT(a.y, b.y) << "level " << i;
    // The height difference over the distance between the balls is the sine of the tilt. One
    // degree allows about 0.0077 in height.
    EXPECT_LT((a.y - b.y) / 0.44f, std::sin(1.0f * std::numbers::pi_v<float> / 180)) << i;
    // The fixed joints must keep the balls at their built distance.
    EXPECT_NEAR(Length(a - b), 0.44f, 1e-4f);
  }
}

}  // namespace
}  // namespace qm::models
