#include "scene/mobile_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "designs/design_generator.h"
#include "designs/design_writer.h"
#include "designs/designed_mobile.h"
#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_part.h"
#include "models/mobile_ondrel.h"
#include "physics/ode.h"
#include "scene/mobile_seed.h"
#include "support/temp_folder.h"
#include "support/test_mobile_data.h"
#include "support/test_paths.h"

namespace qm::scene {
namespace {

using models::TMobileModel;

class MobileFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { physics::LoadODELibrary(qm::testing::OdeLibraryPath()); }

  std::unique_ptr<TfraMobile> MakeFrame(TfraMobile::TMobileFactory aFactory = {}) {
    auto onError = [this](const Exception& e) { errors.push_back(e.Report()); };
    auto frame = aFactory ? std::make_unique<TfraMobile>(nullptr, data, onError, random, aFactory)
                          : std::make_unique<TfraMobile>(nullptr, data, onError, random);
    frame->glCadencer.Progress(now);  // the host's first look at the clock
    return frame;
  }

  // Ticks 0.02 s apart through the cadencer, as the host drives it: each gives an event of
  // the cadencer's longest step, 0.01 s.
  void Tick(TfraMobile& aFrame, int aCount) {
    for (int i = 0; i < aCount; ++i) {
      now += 0.02;
      aFrame.glCadencer.Progress(now);
    }
  }

  double now = 100;

  qm::testing::TTestMobileData data;
  TRandomGenerator random{1234};
  std::vector<std::string> errors;
};

TEST_F(MobileFrameTest, StartsWithTheDefaultsAndTheOndrelMobile) {
  const auto frame = MakeFrame();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(frame->MobileModel(), models::mmOndrel);
  ASSERT_NE(dynamic_cast<models::TMobileOndrel*>(frame->Mobile()), nullptr);
  EXPECT_FLOAT_EQ(frame->ViewDistance(), 0.7f);
  EXPECT_FLOAT_EQ(frame->ViewHeight(), 1.6f);
  EXPECT_EQ(frame->ViewPosAngle(), 0.0f);
  EXPECT_EQ(frame->ViewFocalLength(), 33.0f);
  EXPECT_FLOAT_EQ(frame->ViewRotation(), 0.1f);
  EXPECT_EQ(frame->LightPosAngle(), 0.0f);
  EXPECT_FLOAT_EQ(frame->LightHeight(), 1.6f);
  EXPECT_FLOAT_EQ(frame->LightIntensity(), 100.0f);
  EXPECT_TRUE(frame->HasLensflare());
  EXPECT_TRUE(frame->IsBlindingActive());
  EXPECT_FALSE(frame->HasShadows());
  EXPECT_FLOAT_EQ(frame->WindStrength(), 0.5f);
  EXPECT_EQ(frame->WindDuration(), 5.0f);
  EXPECT_EQ(frame->WindPause(), 15.0f);
  EXPECT_EQ(frame->WindHomogeneity(), 85.0f);
  EXPECT_EQ(frame->EnvironmentStyle(), esSkyBox);
  EXPECT_EQ(frame->Backcolor(), clBlack);
  EXPECT_EQ(frame->BackgroundImage(), "Wall_Grey.jpg");
  EXPECT_EQ(frame->SkyBox(), "Serenity");
  // The scene as the frame lays it out.
  EXPECT_EQ(frame->glObjMobileRoot->Position(), (TVector3f{0, 2.4f, 0}));
  EXPECT_EQ(frame->glCamera->TargetObject, frame->glObjCamTarget.get());
  EXPECT_EQ(frame->glCamera->NearPlaneBias, 0.2f);
  EXPECT_EQ(frame->glLight->Parent(), frame->glCamLight.get());
  EXPECT_EQ(frame->glLensFlare->Size, 150);
  EXPECT_EQ(frame->glLensFlare->Resolution, 24);
  EXPECT_EQ(frame->glCadencer.MaxDeltaTime, 0.01);
  EXPECT_EQ(frame->glCadencer.SleepLength, 20);
  const auto& root = frame->glScene.Objects();
  ASSERT_EQ(root.Count(), 6);
  const char* kOrder[] = {"glSkyBox",      "glBgImage",        "glObjMobileRoot",
                          "glSceneTurner", "glFlareHighlight", "glLightTurner"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(root.Children(i)->Name, kOrder[i]);
  }
  EXPECT_GT(frame->glObjMobileRoot->Count(), 1) << "the anchor and the mobile's objects";
}

TEST_F(MobileFrameTest, AdjustRenderSizeFitsTheCameraAndTheSprites) {
  const auto frame = MakeFrame();
  struct {
    int w, h;
    float scale;
  } const kCases[] = {{800, 600, 1.25f}, {640, 480, 1.0f}, {152, 112, 0.2357143f}};
  for (const auto& c : kCases) {
    frame->SetBounds(0, 0, c.w, c.h);
    EXPECT_FLOAT_EQ(frame->glCamera->SceneScale, c.scale) << c.w << "x" << c.h;
    for (const auto* sprite : {frame->glFlareHighlight.get(), frame->glBgImage.get()}) {
      EXPECT_EQ(sprite->Position(), (TVector3f{c.w / 2.0f, c.h / 2.0f, 0}));
      EXPECT_EQ(sprite->Width, static_cast<float>(c.w));
      EXPECT_EQ(sprite->Height, static_cast<float>(c.w));
    }
    EXPECT_EQ(frame->glViewer->BufferWidth(), c.w) << "the viewer fills the frame";
    EXPECT_EQ(frame->glViewer->BufferHeight(), c.h);
  }
}

// The frame's camera (focal length 33, near-plane bias 0.2, depth of view 100, scene scale
// (W + H) / 2 / 560) by the rule of the camera: near n = f * 2 * 96 / (25.4 * M) * b with
// M = max(W, H), right = b * W / (2 * M * s), top = b * H / (2 * M * s); worked out by hand.
TEST_F(MobileFrameTest, TheCameraFramesTheSceneByTheRuleAtEverySize) {
  struct TCase {
    int w, h;
    float znear, right, top;
  };
  const TCase kCases[] = {
      {640, 480, 0.0779528f, 0.1f, 0.075f},          // s = 1
      {1920, 1080, 0.0259843f, 0.0373333f, 0.021f},  // s = 1500 / 560
      {480, 640, 0.0779528f, 0.075f, 0.1f},          // portrait: M is the height
  };
  const auto frame = MakeFrame();
  for (const TCase& c : kCases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    frame->SetBounds(0, 0, c.w, c.h);
    const scenegraph::TFrustum f = frame->glCamera->Frustum(c.w, c.h);
    EXPECT_NEAR(f.znear, c.znear, 1e-6f);
    EXPECT_NEAR(f.zfar, c.znear + 100, 1e-4f);
    EXPECT_NEAR(f.right, c.right, 1e-6f);
    EXPECT_NEAR(f.left, -c.right, 1e-6f);
    EXPECT_NEAR(f.top, c.top, 1e-6f);
    EXPECT_NEAR(f.bottom, -c.top, 1e-6f);
    // The projection the renderer loads is that frustum's.
    const scenegraph::TMatrix4f p = frame->glCamera->ProjectionMatrix(c.w, c.h);
    const float n = p.m[3][2] / (p.m[2][2] - 1);
    EXPECT_NEAR(n, c.znear, 1e-5f);
    EXPECT_NEAR(n / p.m[0][0], c.right, 1e-5f);
    EXPECT_NEAR(n / p.m[1][1], c.top, 1e-5f);
  }
}

TEST_F(MobileFrameTest, LightIntensitySetsTheThreeColours) {
  const auto frame = MakeFrame();
  frame->SetLightIntensity(50);
  EXPECT_EQ(frame->LightIntensity(), 50.0f);
  for (const auto& colour :
       {frame->glLight->Diffuse, frame->glLight->Ambient, frame->glLight->Specular}) {
    EXPECT_EQ(colour, (scenegraph::TColorVector{0.5f, 0.5f, 0.5f, 1}));
  }
}

TEST_F(MobileFrameTest, TheViewTurnsByTheRotationAtEveryTickWithoutWrapping) {
  const auto frame = MakeFrame();
  frame->SetViewRotation(0.1f);
  Tick(*frame, 100);
  float expected = 0;
  for (int i = 0; i < 100; ++i) {
    expected += 0.1f;
  }
  EXPECT_EQ(frame->ViewPosAngle(), expected);
  EXPECT_NEAR(frame->ViewPosAngle(), 10.0f, 1e-4f);
  frame->SetViewPosAngle(355);
  frame->SetViewRotation(10);
  Tick(*frame, 2);
  EXPECT_FLOAT_EQ(frame->ViewPosAngle(), 375.0f);
}

TEST_F(MobileFrameTest, WritingTheModelRebuildsTheMobileAndRefusesUnknownModels) {
  const auto frame = MakeFrame();
  Tick(*frame, 300);
  ASSERT_EQ(frame->Mobile()->ActDeltaTime(), 0.01);
  frame->SetMobileModel(models::mmOndrel);
  EXPECT_EQ(frame->Mobile()->ActDeltaTime(), 0.0) << "a new mobile, not yet stepped";
  auto* top = dynamic_cast<mobiles::TMobilePart*>(frame->Mobile()->Objects(0));
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(Length(top->GetPosition() - TVector3f{0.1215f, -0.718f, 0}), 0.0f, 1e-6f)
      << "in its initial pose";

  const int objectsUnderRoot = frame->glObjMobileRoot->Count();
  for (int model : {-1, 6, 99}) {
    EXPECT_THROW(frame->SetMobileModel(model), EMobileModelError) << model;
  }
  EXPECT_EQ(frame->MobileModel(), models::mmOndrel);
  EXPECT_EQ(frame->glObjMobileRoot->Count(), objectsUnderRoot);
  for (int model : {0, 1, 2, 3}) {
    frame->SetMobileModel(model);
    EXPECT_EQ(frame->MobileModel(), model);
    Tick(*frame, 5);
  }
  EXPECT_TRUE(errors.empty());
}

// The day's seed is the local date as YYYYMMDD; a stored seed other than 0 is itself, read as
// the unsigned DWORD it is.
TEST(MobileSeedTest, TheDaysSeedIsTheDateAndOtherSeedsAreThemselves) {
  const struct {
    platform::TLocalDate date;
    std::int32_t stored;
    std::uint32_t seed;
  } kCases[] = {
      {{2027, 1, 3}, 0, 20270103u},
      {{1999, 12, 31}, 0, 19991231u},
      {{2028, 2, 29}, 0, 20280229u},
      {{2027, 1, 3}, 1, 1u},
      {{2027, 1, 3}, 77, 77u},
      {{2027, 1, 3}, -1, 4294967295u},
      {{2027, 1, 3}, 20270104, 20270104u},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                 std::to_string(c.date.day) + " seed " + std::to_string(c.stored));
    EXPECT_EQ(GeneratedSeed(c.stored, c.date), c.seed);
  }
  EXPECT_EQ(DailySeed({2027, 10, 9}), 20271009u);
  const platform::TLocalDate today = platform::LocalToday();
  EXPECT_TRUE(today.year >= 2000 && today.month >= 1 && today.month <= 12 && today.day >= 1 &&
              today.day <= 31);
}

// The generated mobile: the day's on every start of that day and another the next day; a seed
// gives the same design in every frame and rebuilds the mobile only while it is shown.
TEST_F(MobileFrameTest, TheGeneratedMobileFollowsTheDayAndTheSeed) {
  platform::TLocalDate today{2027, 1, 3};
  const auto frame = MakeFrame();
  frame->LocalDate = [&today] { return today; };
  frame->SetMobileSeed(9);
  EXPECT_EQ(frame->MobileModel(), models::mmOndrel) << "the seed alone changes no model";
  EXPECT_EQ(frame->ShownDesign(), nullptr);
  frame->SetMobileSeed(0);
  frame->SetMobileModel(mcGenerated);
  ASSERT_NE(frame->ShownDesign(), nullptr);
  EXPECT_EQ(frame->ShownDesign()->name, "Generated 20270103");
  const std::string daily = designs::WriteMobileDesign(*frame->ShownDesign());
  EXPECT_EQ(dynamic_cast<designs::TDesignedMobile*>(frame->Mobile())->Design().name,
            "Generated 20270103");
  Tick(*frame, 20);

  const auto again = MakeFrame();
  again->LocalDate = [&today] { return today; };
  again->SetMobileModel(mcGenerated);
  EXPECT_EQ(designs::WriteMobileDesign(*again->ShownDesign()), daily) << "the same day";
  today = {2027, 1, 4};
  again->SetMobileModel(mcGenerated);
  EXPECT_EQ(again->ShownDesign()->name, "Generated 20270104");
  EXPECT_NE(designs::WriteMobileDesign(*again->ShownDesign()), daily) << "the next day";

  frame->SetMobileSeed(31);
  EXPECT_EQ(frame->ShownDesign()->name, "Generated 31") << "the shown mobile follows the seed";
  EXPECT_EQ(frame->GeneratedSeed(), 31u);
  frame->SetMobileModel(models::mmPellar);
  EXPECT_EQ(frame->ShownDesign(), nullptr) << "a model has no design";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A design that the data does not have shows the default model, with the reason, and raises
// nothing; a design given as such is shown without changing the model.
TEST_F(MobileFrameTest, ADesignThatIsNotThereShowsTheDefaultModel) {
  const auto frame = MakeFrame();
  frame->SetMobileModel(models::mmStellor);
  frame->SetMobileDesign("Nowhere");
  EXPECT_EQ(frame->MobileModel(), models::mmStellor) << "the name alone changes no model";
  EXPECT_NO_THROW(frame->SetMobileModel(mcDesign));
  EXPECT_EQ(frame->MobileModel(), kDefaultMobileModel);
  ASSERT_NE(frame->Mobile(), nullptr);
  EXPECT_NE(frame->DesignProblem().find("\"Nowhere\""), std::string::npos)
      << frame->DesignProblem();
  frame->SetMobileModel(models::mmCalvane);
  EXPECT_EQ(frame->DesignProblem(), "") << "told for the choice it belongs to";

  frame->ShowDesign(designs::GenerateDesign(3));
  EXPECT_EQ(frame->MobileModel(), models::mmCalvane);
  ASSERT_NE(frame->ShownDesign(), nullptr);
  EXPECT_EQ(frame->ShownDesign()->name, "Generated 3");
  Tick(*frame, 10);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MobileFrameTest, AModelThatCannotBeBuiltLeavesTheSceneWorking) {
  qm::testing::TTempFolder empty;
  const auto frame = MakeFrame();
  frame->SetMobileModel(models::mmPellar);
  data.mobilesDir = empty.Path("Mobiles/");  // the mesh files are gone
  EXPECT_THROW(frame->SetMobileModel(models::mmCalvane), scenegraph::EMeshFileError);
  EXPECT_EQ(frame->MobileModel(), models::mmPellar) << "back to the model it showed";
  ASSERT_NE(frame->Mobile(), nullptr);
  Tick(*frame, 10);
  EXPECT_TRUE(errors.empty());

  // Without any mobile to fall back to, the frame still ticks.
  const auto bare = MakeFrame();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("EMeshFileError : Cannot load the mesh file", 0), 0u) << errors[0];
  EXPECT_EQ(bare->Mobile(), nullptr);
  bare->SetWindStrength(3);
  Tick(*bare, 10);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_NEAR(bare->ViewPosAngle(), 1.0f, 1e-5f);
}

TEST_F(MobileFrameTest, AWindSetterDuringAPauseGivesEveryPartANewGust) {
  const auto frame = MakeFrame();
  frame->SetMobileModel(models::mmPellar);
  Tick(*frame, 2);  // the first wave; then a pause
  ASSERT_GT(frame->WindPauseCntDown(), 0.0f);
  frame->SetWindDuration(30);
  EXPECT_EQ(frame->WindPauseCntDown(), 0.0f);
  Tick(*frame, 1);
  int parts = 0;
  for (int i = 0; i < frame->Mobile()->ObjectCount(); ++i) {
    if (auto* part = dynamic_cast<mobiles::TMobilePart*>(frame->Mobile()->Objects(i))) {
      EXPECT_GT(part->WindTime(), 0.0f) << "part " << i;
      ++parts;
    }
  }
  EXPECT_EQ(parts, 18);
}

// The light where the camera sees it: at the centre, at the border, behind the camera.
TEST_F(MobileFrameTest, LightEffectsFollowTheLightOnScreen) {
  const auto frame = MakeFrame();
  frame->SetViewRotation(0);
  frame->SetBounds(0, 0, 640, 480);
  frame->SetLightIntensity(100);

  frame->glCamLight->SetPosition({0, 1.6f, -2});  // straight behind the target
  Tick(*frame, 20);                               // the flare fades in within 0.1 s
  EXPECT_NEAR(frame->glLensFlare->Size, 384, 1) << "0.8 of the height at the centre";
  EXPECT_FLOAT_EQ(frame->glLensFlare->CurrentSize(), static_cast<float>(frame->glLensFlare->Size));
  EXPECT_NEAR(frame->glFlareHighlight->AlphaChannel(), 0.8f, 1e-3f);
  EXPECT_FLOAT_EQ(frame->glShadowPlane->ShadowColor.a, 0.3f);

  frame->SetLightIntensity(50);
  Tick(*frame, 20);
  EXPECT_NEAR(frame->glLensFlare->Size, 192, 1);
  EXPECT_NEAR(frame->glFlareHighlight->AlphaChannel(), 0.4f, 1e-3f);
  EXPECT_FLOAT_EQ(frame->glShadowPlane->ShadowColor.a, 0.15f);
  frame->SetLightIntensity(100);

  // Off the central box but on screen: a smaller flare and no blinding.
  const TVector3f side = frame->glCamera->WorldToScreen({2.0f, 1.6f, -2}, 640, 480).position;
  ASSERT_GT(side.x, 640 * 2 / 3.0f);
  ASSERT_LT(side.x, 640.0f);
  frame->glCamLight->SetPosition({2.0f, 1.6f, -2});
  Tick(*frame, 1);
  EXPECT_GT(frame->glLensFlare->Size, 0);
  EXPECT_LT(frame->glLensFlare->Size, 384);
  EXPECT_EQ(frame->glFlareHighlight->AlphaChannel(), 0.0f);

  // Behind the camera: the flare keeps its size and fades out, no blinding.
  const int size = frame->glLensFlare->Size;
  frame->glCamLight->SetPosition({0, 1.6f, 3});
  Tick(*frame, 30);
  EXPECT_EQ(frame->glLensFlare->Size, size);
  EXPECT_EQ(frame->glLensFlare->CurrentSize(), 0.0f);
  EXPECT_EQ(frame->glFlareHighlight->AlphaChannel(), 0.0f);
}

// The intensity slider moved while the light is in the middle of the picture, and the light
// leaving the screen right after: the flare reaches its new size within a second either
// way, and the glare is never stronger than the new intensity allows.
TEST_F(MobileFrameTest, TheFlareAndTheGlareFollowTheIntensityBothWays) {
  struct TCase {
    const char* name;
    float intensity;
    bool lightLeaves;
    int size;     // the flare's target afterwards
    float glare;  // the glare once settled
  };
  const TCase kCases[] = {
      {"down to 0", 0, false, 0, 0.0f},
      {"down to 1", 1, false, 3, 0.008f},
      {"down to 0 as the light leaves", 0, true, 0, 0.0f},
      {"down to 50 as the light leaves", 50, true, 192, 0.0f},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto frame = MakeFrame();
    frame->SetViewRotation(0);
    frame->SetBounds(0, 0, 640, 480);
    frame->SetLightIntensity(100);
    frame->glCamLight->SetPosition({0, 1.6f, -2});  // straight behind the target
    Tick(*frame, 20);
    ASSERT_NEAR(frame->glLensFlare->CurrentSize(), 384, 1);

    frame->SetLightIntensity(c.intensity);
    Tick(*frame, 1);
    EXPECT_LE(frame->glFlareHighlight->AlphaChannel(), 0.8f * c.intensity / 100 + 1e-6f)
        << "no glare beyond what the new intensity gives";
    if (c.lightLeaves) {                             // before the flare has reached its new size
      frame->glCamLight->SetPosition({0, 1.6f, 3});  // behind the camera
    }
    Tick(*frame, 50);  // a second
    EXPECT_EQ(frame->glLensFlare->Size, c.size);
    EXPECT_FLOAT_EQ(frame->glLensFlare->CurrentSize(),
                    c.lightLeaves ? 0.0f : static_cast<float>(c.size));
    EXPECT_NEAR(frame->glFlareHighlight->AlphaChannel(), c.glare, 1e-4f);

    // And back up: the light in the middle at full intensity again.
    frame->SetLightIntensity(100);
    frame->glCamLight->SetPosition({0, 1.6f, -2});
    Tick(*frame, 50);
    EXPECT_FLOAT_EQ(frame->glLensFlare->CurrentSize(), 384);
    EXPECT_NEAR(frame->glFlareHighlight->AlphaChannel(), 0.8f, 1e-3f);
  }
}

// A host's preview window with an empty client area, a window being minimised: nothing of
// the size without an area is kept, and the first frame at a normal size is right again.
TEST_F(MobileFrameTest, AViewerWithoutAnAreaLeavesTheLightEffectsAsTheyWere) {
  const auto frame = MakeFrame();
  frame->SetViewRotation(0);
  frame->SetBounds(0, 0, 640, 480);
  frame->SetLightIntensity(100);
  frame->glCamLight->SetPosition({0, 1.6f, -2});
  Tick(*frame, 20);
  ASSERT_FLOAT_EQ(frame->glLensFlare->CurrentSize(), 384);

  for (const auto& [w, h] :
       {std::pair{0, 480}, std::pair{640, 0}, std::pair{0, 0}, std::pair{1, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    frame->SetBounds(0, 0, w, h);
    Tick(*frame, 10);
    EXPECT_TRUE(std::isfinite(frame->glLensFlare->CurrentSize()));
    EXPECT_GE(frame->glLensFlare->Size, 0);
    EXPECT_GE(frame->glLensFlare->CurrentSize(), 0.0f);
    const float glare = frame->glFlareHighlight->AlphaChannel();
    EXPECT_TRUE(glare >= 0.0f && glare <= 0.8f) << glare;

    frame->SetBounds(0, 0, 640, 480);
    Tick(*frame, 1);
    EXPECT_EQ(frame->glLensFlare->Size, 384) << "the first frame at the normal size";
    EXPECT_GE(frame->glLensFlare->CurrentSize(), 0.0f);
    EXPECT_LE(frame->glLensFlare->CurrentSize(), 384.0f);
    const float back = frame->glFlareHighlight->AlphaChannel();
    EXPECT_TRUE(back >= 0.0f && back <= 0.8f) << back;
    Tick(*frame, 10);
    EXPECT_FLOAT_EQ(frame->glLensFlare->CurrentSize(), 384);
    EXPECT_NEAR(frame->glFlareHighlight->AlphaChannel(), 0.8f, 1e-3f);
  }
}

TEST_F(MobileFrameTest, AnErrorInATickIsReportedAndTheNextTickRuns) {
  // A mobile whose one part fails in its first gust.
  struct TFailingPart : mobiles::TMobileBall {
    using TMobileBall::TMobileBall;
    void ApplyWind() override {
      if (WindTime() > 0 && !failed) {
        failed = true;
        throw Exception("EMobileError", "the part failed");
      }
      TMobileBall::ApplyWind();
    }
    bool failed = false;
  };
  TFailingPart* failing = nullptr;
  auto factory = [&](TMobileModel, const mobiles::TMobileData* d, scenegraph::TGLScene* s,
                     scenegraph::TGLDummyCube* r) {
    auto mobile = std::make_unique<mobiles::TMobile>(d, s, r);
    failing = mobile->AddPart(
        std::make_unique<TFailingPart>(mobile.get(), 0.01f, 0.01f, 0.001f, nullptr, ""));
    failing->SetPosition(0, -0.3f, 0);
    mobile->BindThread(nullptr, {0, 0, 0}, failing, {0, -0.29f, 0});
    return mobile;
  };
  const auto frame = MakeFrame(factory);
  Tick(*frame, 3);
  ASSERT_EQ(errors, std::vector<std::string>{"EMobileError : the part failed"});
  const double stepped = frame->Mobile()->ActDeltaTime();
  const float angle = frame->ViewPosAngle();
  Tick(*frame, 1);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FLOAT_EQ(frame->ViewPosAngle(), angle + 0.1f);
  EXPECT_EQ(stepped, 0.01);
  EXPECT_TRUE(failing->failed);
}

}  // namespace
}  // namespace qm::scene
