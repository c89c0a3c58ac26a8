/*
 * Builds the Calvane model and compares it with tables of expected numbers: positions, sizes,
 * materials, masses and which bodies each joint ties. Objects are looked up by index in the order
 * the model adds them, wings 0 to 3, bows 4 to 7, the ball 8 and threads 9 to 12, so another order
 * breaks the look-ups. Further tests swap in a folder with another wing file, to check that the
 * mesh is scaled to the same size or that a bad file stops the constructor.
 */
#include "models/mobile_calvane.h"

#include <gtest/gtest.h>

#include <string>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_bow.h"
#include "mobiles/mobile_thread.h"
#include "support/mobile_fixture.h"
#include "support/temp_folder.h"

namespace qm::models {
namespace {

using namespace physics;
using mobiles::TMobileBall;
using mobiles::TMobileBow;
using mobiles::TMobileThread;
using qm::testing::ToVector;

class CalvaneTest : public qm::testing::MobileTest {
 protected:
  // The old mobile is dropped first. Assignment alone would build the new one while the old one
  // still had its objects under the same root.
  void Build() {
    mobile.reset();
    mobile = std::make_unique<TMobileCalvane>(&data, &scene, &root);
  }
  // A wrong type is reported but does not stop the test, and null is returned, so callers assert
  // on the result before they use it where they can't be sure of it.
  template <typename T>
  T* Object(int aIndex) {
    auto* object = dynamic_cast<T*>(mobile->Objects(aIndex));
    EXPECT_NE(object, nullptr) << "object " << aIndex;
    return object;
  }
  // The wing's mesh as it is drawn: its extents times its scale.
  static TVector3f MeshSize(const TCalvaneWing& aWing) {
    // Only the scale is applied here, not the roll, so the size is that of the wing before it is
    // turned.
    TVector3f low, high;
    aWing.Wing()->GetExtents(low, high);
    const TVector3f& s = aWing.Wing()->Scale();
    return {(high.x - low.x) * s.x, (high.y - low.y) * s.y, (high.z - low.z) * s.z};
  }
};

TEST_F(CalvaneTest, FourBowsCarryTheWingsAndTheBallOnFourThreads) {
  Build();
  ASSERT_EQ(mobile->ObjectCount(), 13);
  const auto* calvane = &data.glMaterialsCalvane();
  const char* kColours[] = {"WingBlack", "WingGrey", "WingRed", "WingYellow"};
  // Row i of each table belongs to the same level, counted from the top: wing i is welded to bow
  // i, and thread i carries that bow.
  const TVector3f kWingAt[] = {
      {0.215f, -0.66f, 0}, {0.2f, -0.76f, 0}, {0.16f, -0.875f, 0}, {0.09f, -1.003f, 0}};
  struct {
    float width, height;
    TVector3f at;
  } const kBows[] = {{0.26f, 0.07f, {-0.07f, -0.615f, 0}},
                     {0.3f, 0.085f, {-0.125f, -0.715f, 0}},
                     {0.33f, 0.1f, {-0.195f, -0.83f, 0}},
                     {0.345f, 0.11f, {-0.28f, -0.958f, 0}}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* wing = Object<TCalvaneWing>(i);
    auto* bow = Object<TMobileBow>(4 + i);
    ASSERT_TRUE(wing && bow);
    EXPECT_EQ(wing->Wing()->Material.MaterialLibrary, calvane);
    EXPECT_EQ(wing->Wing()->Material.LibMaterialName, kColours[i]);
    // Exact equality holds because these positions are given as literals and stored unchanged; the
    // sums further down need a tolerance. The part and its physics body must agree.
    EXPECT_EQ(wing->GetPosition(), kWingAt[i]);
    EXPECT_EQ(ToVector(dBodyGetPosition(wing->ODEBody())), kWingAt[i]);
    EXPECT_EQ(wing->AirResistanceFactor(), 0.001f);
    EXPECT_EQ(bow->GetPosition(), kBows[i].at);
    EXPECT_EQ(bow->Pipe()->Node(4).x, kBows[i].width);
    EXPECT_EQ(bow->Pipe()->Material.LibMaterialName, "Bow");
    // Each wing sits just beyond and below its bow's far end.
    EXPECT_NEAR(wing->GetPosition().x, kBows[i].at.x + kBows[i].width + 0.025f, 1e-6f);
    // For the first bow, x is -0.07 + 0.26 + 0.025 = 0.215 and y is -0.615 - 0.045 = -0.66.
    EXPECT_NEAR(wing->GetPosition().y, kBows[i].at.y - 0.045f, 1e-6f);
  }
  auto* ball = Object<TMobileBall>(8);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->Sphere()->Radius, 0.015f);
  EXPECT_EQ(ball->AirResistanceFactor(), 1.0f / 3000.0f);
  EXPECT_EQ(ball->Sphere()->Material.LibMaterialName, "Ball");
  EXPECT_EQ(ball->GetPosition(), (TVector3f{-0.29f, -0.968f, 0}));

  // All four threads hang straight down. The lower three start 0.015 to the right of the left end
  // of the bow above: the second at -0.07 + 0.015 = -0.055.
  struct {
    TVector3f from, to;
  } const kThreads[] = {{{0, 0, 0}, {0, -0.56f, 0}},
                        {{-0.055f, -0.602f, 0}, {-0.055f, -0.655f, 0}},
                        {{-0.11f, -0.701f, 0}, {-0.11f, -0.754f, 0}},
                        {{-0.18f, -0.814f, 0}, {-0.18f, -0.867f, 0}}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* thread = Object<TMobileThread>(9 + i);
    ASSERT_NE(thread, nullptr);
    EXPECT_NEAR(Length(thread->Pipe()->Node(0) - kThreads[i].from), 0.0f, 1e-6f);
    EXPECT_NEAR(Length(thread->Pipe()->Node(TMobileThread::kNodeCount - 1) - kThreads[i].to), 0.0f,
                1e-6f);
    EXPECT_EQ(thread->Pipe()->Material.MaterialLibrary, calvane);
    EXPECT_EQ(thread->Pipe()->Material.LibMaterialName, "Thread");
    // Body 0 of the upper joint is what the thread hangs from: the static world, given as null,
    // for the first thread and the bow one level up for the others.
    EXPECT_EQ(dJointGetBody(thread->ODEJoint1(), 0),
              i == 0 ? nullptr : Object<TMobileBow>(4 + i - 1)->ODEBody());
    EXPECT_EQ(dJointGetBody(thread->ODEJoint2(), 1), Object<TMobileBow>(4 + i)->ODEBody());
  }

  // The welds first (bow and wing, the lowest bow's ball before its wing), then two ball
  // joints a thread.
  ASSERT_EQ(mobile->Joints().size(), 13u);
  // Pairs of object indices, the bow first. The lowest bow, object 7, appears twice because it
  // carries both the ball and a wing.
  const int kWelded[][2] = {{4, 0}, {5, 1}, {6, 2}, {7, 8}, {7, 3}};
  for (int j = 0; j < 13; ++j) {
    const TdJointID joint = mobile->Joints()[static_cast<size_t>(j)];
    ASSERT_EQ(dJointGetType(joint), j < 5 ? dJointTypeFixed : dJointTypeBall) << j;
    if (j < 5) {
      EXPECT_EQ(dJointGetBody(joint, 0), Object<mobiles::TMobilePart>(kWelded[j][0])->ODEBody());
      EXPECT_EQ(dJointGetBody(joint, 1), Object<mobiles::TMobilePart>(kWelded[j][1])->ODEBody());
    }
  }
}

TEST_F(CalvaneTest, EachWingIsTheOneMeshFittedRolledAndOfTheBoxMass) {
  Build();
  dMass expected;
  dMassSetBoxTotal(&expected, 0.004f, 0.125f, 0.1f, 0.03f);
  // ODE centres a new box on the origin. Moving it by half its size puts one corner there, and the
  // inertia grows to match. Only the inertia is compared with this box, as the body's own centre
  // of mass stays at zero.
  dMassTranslate(&expected, 0.0625f, 0.05f, 0.015f);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* wing = Object<TCalvaneWing>(i);
    ASSERT_NE(wing, nullptr);
    const TVector3f size = MeshSize(*wing);
    EXPECT_NEAR(size.x, 0.125f, 1e-6f);
    EXPECT_NEAR(size.y, 0.1f, 1e-6f);
    EXPECT_NEAR(size.z, 0.03f, 1e-6f);
    EXPECT_EQ(wing->Wing()->RollAngle(), 45.0f);
    EXPECT_EQ(wing->Wing()->Parent(), wing->DummyCube());
    EXPECT_EQ(wing->DummyCube()->Parent(), &root);
    EXPECT_EQ(wing->Wing()->Vertices, Object<TCalvaneWing>(0)->Wing()->Vertices);

    dMass m;
    dBodyGetMass(wing->ODEBody(), &m);
    EXPECT_FLOAT_EQ(m.mass, 0.004f);
    EXPECT_EQ(ToVector(m.c), (TVector3f{0, 0, 0})) << "the centre of mass stays the origin";
    // Twelve entries, because ODE pads each of the three rows to four.
    for (int k = 0; k < 12; ++k) {
      EXPECT_FLOAT_EQ(m.I[k], expected.I[k]) << "inertia of the box from the origin, " << k;
    }
  }
}

TEST_F(CalvaneTest, TheMeshFitsWhateverTheFilesUnits) {
  // A wing drawn in millimetres, away from the origin.
  qm::testing::TTempFolder folder;
  // The points span 500 by 400 by 120, so a factor of 0.00025 on each axis gives 0.125, 0.1 and
  // 0.03.
  folder.Write("Mobiles/Calvane/Models/Wing.obj",
               "v 1000 2000 -50\nv 1500 2000 -50\nv 1500 2400 -50\nv 1000 2400 70\n"
               "f 1 2 3\nf 1 3 4\n");
  // This must be set before Build, since the constructor reads the mesh file.
  data.mobilesDir = folder.Path("Mobiles/");
  Build();
  for (int i = 0; i < 4; ++i) {
    const TVector3f size = MeshSize(*Object<TCalvaneWing>(i));
    EXPECT_NEAR(size.x, 0.125f, 1e-6f);
    EXPECT_NEAR(size.y, 0.1f, 1e-6f);
    EXPECT_NEAR(size.z, 0.03f, 1e-6f);
  }
}

TEST_F(CalvaneTest, AMeshFileThatCannotBeReadLeavesTheConstructorWithTheLoadersError) {
  qm::testing::TTempFolder folder;
  data.mobilesDir = folder.Path("Mobiles/");
  // The case without a file must come first, because the later ones write the file and leave it
  // there. In the last case 4294967297 is 2^32 + 1, which cut to 32 bits would be 1, a vertex that
  // exists.
  struct {
    const char* content;  // nullptr: no file
    const char* reason;   // nullptr: the system's, which differs between systems
  } const kCases[] = {
      {nullptr, nullptr},
      {"v 1 2 3\nf 1 1 7\n", "vertex 7"},
      // An index no int holds, refused by the reader itself (it was once read as vertex 1).
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 4294967297\n", "Failed parse `f' line"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.content == nullptr ? "missing" : c.content);
    if (c.content != nullptr) {
      folder.Write("Mobiles/Calvane/Models/Wing.obj", c.content);
    }
    // With the previous mobile gone, the root count below speaks only of the failed build.
    mobile.reset();
    try {
      mobile = std::make_unique<TMobileCalvane>(&data, &scene, &root);
      ADD_FAILURE() << "built";
    } catch (const scenegraph::EMeshFileError& e) {
      EXPECT_NE(e.Message().find(folder.Path("Mobiles/Calvane/Models/Wing.obj")), std::string::npos)
          << e.Message();
      if (c.reason != nullptr) {
        EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
      }
    }
    // The model's own destructor doesn't run when its constructor throws, so whatever was already
    // in the scene must be removed by its bases and members.
    EXPECT_EQ(root.Count(), 0) << "nothing is left in the scene";
  }
}

}  // namespace
}  // namespace qm::models
