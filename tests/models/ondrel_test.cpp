/*
 * Builds the Ondrel model on the shared mobile fixture and compares it with literal numbers:
 * positions, masses, joints, fitted meshes and materials. Further tests step the simulation to see
 * how chains follow the wings, and call the wind code directly to measure the force and torque it
 * adds. Objects are found by their place in the mobile's list, so the order in which the model
 * adds its parts and joints is itself under test. Ondrel() gives the model's own accessors,
 * Object() the checked view through the list.
 */
#include "models/mobile_ondrel.h"

#include <gtest/gtest.h>

#include <string>

#include "mobiles/body_helpers.h"
#include "mobiles/mobile_thread.h"
#include "mobiles/mobile_weight.h"
#include "support/mobile_fixture.h"
#include "support/temp_folder.h"

namespace qm::models {
namespace {

using namespace physics;
using mobiles::TMobileThread;
using mobiles::TMobileWeight;
using qm::testing::ToVector;

class OndrelTest : public qm::testing::MobileTest {
 protected:
  OndrelTest() {
    // Assignment alone would build the new model while the old one still exists, so the old one is
    // released first and the two never share the data, scene and root.
    mobile.reset();
    mobile = std::make_unique<TMobileOndrel>(&data, &scene, &root);
  }
  // The cast is unchecked: it holds as long as mobile is replaced by nothing but another
  // TMobileOndrel.
  TMobileOndrel& Ondrel() { return static_cast<TMobileOndrel&>(*mobile); }
  template <typename T>
  T* Object(int aIndex) {
    // A wrong type or a null entry fails the test but still returns null, because gtest's ASSERT
    // macros need a void function. Callers that go on to use the pointer check it themselves.
    auto* object = dynamic_cast<T*>(mobile->Objects(aIndex));
    EXPECT_NE(object, nullptr) << "object " << aIndex;
    return object;
  }
  // The mesh's box in the frame of the wing's body: its extents scaled and moved.
  static void MeshBox(const TOndrelWing& aWing, TVector3f& aLow, TVector3f& aHigh) {
    // aLow and aHigh are filled with the raw mesh extents, then overwritten by the fitted ones.
    // Scale is applied before position, and a rotation of the mesh would not be taken into
    // account.
    aWing.Wing()->GetExtents(aLow, aHigh);
    const TVector3f& s = aWing.Wing()->Scale();
    const TVector3f& p = aWing.Wing()->Position();
    aLow = {aLow.x * s.x + p.x, aLow.y * s.y + p.y, aLow.z * s.z + p.z};
    aHigh = {aHigh.x * s.x + p.x, aHigh.y * s.y + p.y, aHigh.z * s.z + p.z};
  }
};

TEST_F(OndrelTest, EightWingsSevenWeightsSevenChainsAndAThread) {
  // 8 wings at 0 to 7, 7 weights at 8 to 14, 7 chains at 15 to 21 and the thread at 22 make 23.
  ASSERT_EQ(mobile->ObjectCount(), 23);
  struct {
    // The joint of row i links wing i to wing i - 1, so the first row has none. The last row has
    // no weight, since wing 7 carries none.
    TVector3f wing, weight, joint;
  } const kLayout[] = {
      {{0.1215f, -0.718f, 0}, {0.53f, -0.718f, 0}, {}},
      {{-0.0055f, -0.765f, 0}, {0.33f, -0.765f, 0}, {-0.12f, -0.7235f, 0}},
      {{-0.1265f, -0.812f, 0}, {0.1f, -0.812f, 0}, {-0.22f, -0.7705f, 0}},
      {{-0.2105f, -0.849f, 0}, {-0.126f, -0.849f, 0}, {-0.3f, -0.8175f, 0}},
      {{-0.283f, -0.882f, 0}, {-0.252f, -0.882f, 0}, {-0.356f, -0.8545f, 0}},
      {{-0.3735f, -0.917f, 0}, {-0.272f, -0.917f, 0}, {-0.402f, -0.8875f, 0}},
      {{-0.4345f, -0.948f, 0}, {-0.442f, -0.948f, 0}, {-0.462f, -0.9225f, 0}},
      {{-0.512f, -0.973f, 0}, {}, {-0.512f, -0.9535f, 0}},
  };
  const auto* ondrel = &data.glMaterialsOndrel();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    auto* wing = Object<TOndrelWing>(i);
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing, Ondrel().Wing(i));
    EXPECT_EQ(wing->WingForm(), static_cast<TWingForm>(i));
    EXPECT_EQ(wing->AirResistanceFactor(), 0.0001f);
    EXPECT_EQ(wing->Wing()->Material.MaterialLibrary, ondrel);
    EXPECT_EQ(wing->Wing()->Material.LibMaterialName, "Wing");
    EXPECT_NEAR(Length(wing->GetPosition() - kLayout[i].wing), 0.0f, 1e-6f);
    dMass m;
    dBodyGetMass(wing->ODEBody(), &m);
    EXPECT_FLOAT_EQ(m.mass, 0.001f);
    dMass box;
    // The body's box has sides L and H, while the mesh spans 2L by 2H. ODE keeps the inertia in
    // rows of four, so I[0] is the xx term, which depends on H, and I[5] the yy term, which
    // depends on L.
    dMassSetBoxTotal(&box, 0.001f, wing->Form().L, wing->Form().H, 0.001f);
    EXPECT_FLOAT_EQ(m.I[0], box.I[0]);
    EXPECT_FLOAT_EQ(m.I[5], box.I[5]);
    if (i < 7) {
      auto* weight = Object<TMobileWeight>(8 + i);
      ASSERT_NE(weight, nullptr);
      EXPECT_NEAR(Length(weight->GetPosition() - kLayout[i].weight), 0.0f, 1e-6f);
      auto* chain = Object<TOndrelChain>(15 + i);
      EXPECT_EQ(chain, Ondrel().Chain(i));
    }
  }
  auto* thread = Object<TMobileThread>(22);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(thread->Pipe()->Node(0), (TVector3f{0, 0, 0}));
  EXPECT_NEAR(Length(thread->Pipe()->Node(TMobileThread::kNodeCount - 1) - TVector3f{0, -0.68f, 0}),
              0.0f, 1e-6f);
  EXPECT_EQ(thread->Pipe()->Material.MaterialLibrary, ondrel);
  EXPECT_EQ(thread->Pipe()->Material.LibMaterialName, "Thread");

  // Seven welds of wing and weight, interleaved with the seven ball joints between wings in
  // the order of the layout, then the thread's two.
  ASSERT_EQ(mobile->Joints().size(), 16u);
  int welds = 0;
  int balls = 0;
  // Each counter doubles as the index of the parts expected next, so this loop checks the order of
  // the joints as well as their number.
  for (TdJointID joint : mobile->Joints()) {
    if (dJointGetType(joint) == dJointTypeFixed) {
      EXPECT_EQ(dJointGetBody(joint, 0), Ondrel().Wing(welds)->ODEBody());
      EXPECT_EQ(dJointGetBody(joint, 1), Object<TMobileWeight>(8 + welds)->ODEBody());
      ++welds;
    } else if (balls < 7) {
      ASSERT_EQ(dJointGetType(joint), dJointTypeBall);
      // Counting first makes the first ball joint number 1, between wing 1 and wing 0, with its
      // anchor at (-0.12, -0.7235, 0).
      const int i = ++balls;
      EXPECT_EQ(dJointGetBody(joint, 0), Ondrel().Wing(i)->ODEBody());
      EXPECT_EQ(dJointGetBody(joint, 1), Ondrel().Wing(i - 1)->ODEBody());
      dVector3 anchor;
      dJointGetBallAnchor(joint, anchor);
      EXPECT_NEAR(Length(ToVector(anchor) - kLayout[i].joint), 0.0f, 1e-6f) << "joint " << i;
    } else {
      // Past the seventh ball joint the rest are just counted, which works because the thread's
      // two come last in the list.
      ++balls;
    }
  }
  EXPECT_EQ(welds, 7);
  EXPECT_EQ(balls, 9);
}

TEST_F(OndrelTest, EachMeshIsFittedToItsFormAndStartsHalfALengthLeftOfTheBody) {
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const TOndrelWing& wing = *Ondrel().Wing(i);
    const TWingFormData& form = wing.Form();
    TVector3f low, high;
    MeshBox(wing, low, high);
    EXPECT_NEAR(high.x - low.x, 2 * form.L, 1e-6f);
    EXPECT_NEAR(high.y - low.y, 2 * form.H, 1e-6f);
    EXPECT_NEAR(high.z - low.z, 0.002f, 1e-7f);
    // With a width of 2L the mesh runs from -L/2 to 3L/2 about the body's origin.
    EXPECT_NEAR(low.x, -form.L / 2, 1e-6f);
    EXPECT_EQ(wing.Wing()->Parent(), wing.DummyCube());
  }
  // The smallest form, as its table row gives it.
  TVector3f low, high;
  // The loop measures each mesh against its own form and would follow a changed table row. These
  // literals pin the row itself: 0.212 is 2L for L = 0.106, and -0.053 is -L/2.
  MeshBox(*Ondrel().Wing(7), low, high);
  EXPECT_NEAR(high.x - low.x, 0.212f, 1e-6f);
  EXPECT_NEAR(high.y - low.y, 2.6f / 75, 1e-6f);
  EXPECT_NEAR(low.x, -0.053f, 1e-6f);
  EXPECT_STREQ(Ondrel().Wing(7)->Form().meshFile, "Wing8.obj");
  // The lowest wing hangs straight below its joint.
  EXPECT_NEAR(Ondrel().Wing(7)->GetPosition().x, -0.512f, 1e-6f);
}

TEST_F(OndrelTest, TheMeshFitsWhateverTheFilesUnits) {
  qm::testing::TTempFolder folder;
  for (int k = 1; k <= 8; ++k) {
    // The corners span 80 by 7 by 2 and lie away from the origin, so the fit has to both scale and
    // move them: in x the scale is 0.212 / 80 = 0.00265. The single z of 9 gives the mesh a depth
    // that can be scaled to 0.002.
    folder.Write("Mobiles/Ondrel/Models/Wing" + std::to_string(k) + ".obj",
                 "v 10 -3 7\nv 90 -3 7\nv 90 4 7\nv 10 4 9\nf 1 2 3\nf 1 3 4\n");
  }
  // The folder has to change before the model is rebuilt, as the one made by the constructor was
  // built with the earlier folder.
  data.mobilesDir = folder.Path("Mobiles/");
  mobile.reset();
  mobile = std::make_unique<TMobileOndrel>(&data, &scene, &root);
  TVector3f low, high;
  MeshBox(*Ondrel().Wing(7), low, high);
  EXPECT_NEAR(high.x - low.x, 0.212f, 1e-6f);
  EXPECT_NEAR(high.y - low.y, 2.6f / 75, 1e-6f);
  EXPECT_NEAR(high.z - low.z, 0.002f, 1e-7f);
}

TEST_F(OndrelTest, ChainsAreUprightLinksThatHangFromEachWingsStart) {
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    TOndrelChain* chain = Ondrel().Chain(i);
    EXPECT_EQ(chain->GetPosition(), (TVector3f{0, 0, 0})) << "at the root until the first step";
    EXPECT_EQ(chain->ODEBody(), nullptr);
    for (int k = 0; k < 3; ++k) {
      const scenegraph::TGLTorus* ring = chain->Ring(k);
      EXPECT_EQ(ring->Parent(), chain->DummyCube());
      EXPECT_EQ(ring->Rings, 6);
      EXPECT_EQ(ring->Sides, 5);
      EXPECT_EQ(ring->MajorRadius, 0.003f);
      EXPECT_EQ(ring->MinorRadius, 0.0005f);
      EXPECT_EQ(ring->TurnAngle(), k == 1 ? 0.0f : 90.0f);
      // A ring reaches 0.003 + 0.0005 = 0.0035 from its centre, so rings 0.0055 apart extend
      // 0.0015 into each other, and the quarter turn between neighbours makes them look linked.
      EXPECT_EQ(ring->Position(), (TVector3f{0, -0.0055f * static_cast<float>(k), 0}));
      EXPECT_EQ(ring->Material.LibMaterialName, "Ring");
    }
  }
  // A gust that tilts the wings: the chains follow the wings' starts but never turn.
  for (int i = 0; i < 8; ++i) {
    Ondrel().Wing(i)->SetWindDirection({0, 0, 1});
    Ondrel().Wing(i)->SetWindStrength(5);
    Ondrel().Wing(i)->SetWindTime(1);
  }
  // This is 1.5 s for a gust of 1 s, so the chains are compared after the wind has run out.
  for (int step = 0; step < 150; ++step) {
    mobile->StepSimulation(0.01);
  }
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const TOndrelWing& wing = *Ondrel().Wing(i);
    // The point lies at the left edge of the mesh, 0.002 below the body's origin line, and is
    // turned with the body before it is compared.
    const TVector3f start =
        mobiles::BodyPointToWorld(wing.ODEBody(), {-wing.Form().L / 2, -0.002f, 0});
    EXPECT_NEAR(Length(Ondrel().Chain(i)->GetPosition() - start), 0.0f, 1e-5f);
    EXPECT_EQ(Ondrel().Chain(i)->DummyCube()->Up(), (TVector3f{0, 1, 0}));
    EXPECT_EQ(Ondrel().Chain(i)->DummyCube()->Direction(), (TVector3f{0, 0, 1}));
  }
  const TOndrelWing& top = *Ondrel().Wing(0);
  // For an unturned body this end lies exactly (L, 0, 0) from the origin and the difference is
  // zero. Without a real turn, the upright chains above would prove nothing.
  const TVector3f end = mobiles::BodyPointToWorld(top.ODEBody(), {top.Form().L, 0, 0});
  EXPECT_GT(Length(end - ToVector(dBodyGetPosition(top.ODEBody())) - TVector3f{top.Form().L, 0, 0}),
            0.001f)
      << "the gust turned the top wing";
}

TEST_F(OndrelTest, WindAndDragActAtTheWingsEndAndChainsNeverCountTheirGusts) {
  WithoutGravity();
  TOndrelWing& wing = *Ondrel().Wing(2);
  mobile->StepSimulation(0.01);  // ActDeltaTime becomes 0.01
  // The step may leave force and torque on the body, so they are noted here and subtracted, which
  // leaves what ApplyWind adds.
  const TVector3f forceBefore = ToVector(dBodyGetForce(wing.ODEBody()));
  const TVector3f torqueBefore = ToVector(dBodyGetTorque(wing.ODEBody()));
  // The direction has length 2, yet the expected force is strength times air resistance, 3 *
  // 0.0001: its length must not count.
  wing.SetWindDirection({0, 0, 2});
  wing.SetWindStrength(3);
  wing.SetWindTime(0.5f);
  wing.ApplyWind();
  // One call uses up one ActDeltaTime: 0.5 - 0.01.
  EXPECT_FLOAT_EQ(wing.WindTime(), 0.49f);
  const TVector3f force = ToVector(dBodyGetForce(wing.ODEBody())) - forceBefore;
  const TVector3f torque = ToVector(dBodyGetTorque(wing.ODEBody())) - torqueBefore;
  EXPECT_NEAR(Length(force - TVector3f{0, 0, 3 * 0.0001f}), 0.0f, 1e-9f);
  // r x F with r the body's point (L, 0, 0) turned as the body is (still level).
  const TVector3f lever = mobiles::BodyPointToWorld(wing.ODEBody(), {wing.Form().L, 0, 0}) -
                          ToVector(dBodyGetPosition(wing.ODEBody()));
  EXPECT_NEAR(Length(torque - Cross(lever, force)), 0.0f, 1e-8f);
  // A form with L = 0 would make both sides of the check above vanish together; this rules that
  // out.
  EXPECT_GT(Length(torque), 0.0f);

  TOndrelChain& chain = *Ondrel().Chain(0);
  chain.SetWindTime(3);
  // Ten steps would bring a wing's gust from 3 down to 2.9. The chain keeps its full time and must
  // still report itself calmed.
  for (int step = 0; step < 10; ++step) {
    mobile->StepSimulation(0.01);
  }
  EXPECT_EQ(chain.WindTime(), 3.0f) << "a chain's gust is never counted down";
  EXPECT_TRUE(chain.GetIsCalmed());
}

}  // namespace
}  // namespace qm::models
