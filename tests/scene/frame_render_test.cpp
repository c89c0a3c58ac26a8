// Each model drawn by the frame into an offscreen buffer shows its parts where the camera
// puts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mobiles/mobile_part_single_ode_body.h"
#include "mobiles/mobile_thread.h"
#include "physics/ode.h"
#include "render/egl/offscreen_context.h"
#include "render/egl/offscreen_surface.h"
#include "render/image.h"
#include "scene/mobile_frame.h"
#include "scenegraph/disk.h"
#include "scenegraph/free_form.h"
#include "scenegraph/sphere.h"
#include "scenegraph/texture_image.h"
#include "support/test_mobile_data.h"
#include "support/test_paths.h"

namespace qm::scene {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A point of the part that its drawing covers: a sphere's centre, a ring's band, the middle
// of a wing's mesh. nullopt for a part that is not drawn.
std::optional<TVector3f> CoveredPoint(const mobiles::TMobilePartSingleODEBodyAndGeom& aPart) {
  const scenegraph::TGLBaseSceneObject* geometry = aPart.Geometry();
  if (!geometry->Visible()) {
    return std::nullopt;
  }
  if (auto* disk = dynamic_cast<const scenegraph::TGLDisk*>(geometry)) {
    const float band = (disk->InnerRadius + disk->OuterRadius) / 2;
    return disk->LocalToAbsolute({band, 0, 0});
  }
  if (dynamic_cast<const scenegraph::TGLSphere*>(geometry) != nullptr) {
    return geometry->AbsolutePosition();
  }
  for (int i = 0; i < geometry->Count(); ++i) {
    if (auto* mesh = dynamic_cast<const scenegraph::TGLFreeForm*>(geometry->Children(i))) {
      TVector3f low, high;
      mesh->GetExtents(low, high);
      // The middle of the mesh's box may fall into a notch; the middle vertex does not.
      return mesh->LocalToAbsolute(mesh->Vertices[mesh->Vertices.size() / 2]);
    }
  }
  return std::nullopt;
}

std::string ModelName(const ::testing::TestParamInfo<models::TMobileModel>& aInfo) {
  static const char* const kNames[] = {"Calvane", "Pellar", "Stellor", "Ondrel"};
  return kNames[aInfo.param];
}

class FrameRenderTest : public ::testing::TestWithParam<models::TMobileModel> {
 protected:
  static void SetUpTestSuite() { physics::LoadODELibrary(qm::testing::OdeLibraryPath()); }

  qm::testing::TTestMobileData data;
  TRandomGenerator random{7};
};

TEST_P(FrameRenderTest, TheFrameShowsEveryPartWhereTheCameraPutsIt) {
  render::TOffscreenContext context(kWidth, kHeight);
  std::vector<std::string> errors;
  TfraMobile frame(
      nullptr, data, [&](const Exception& e) { errors.push_back(e.Report()); }, random);
  frame.glViewer->SetSurface(std::make_unique<render::TOffscreenSurface>(context));
  frame.SetBounds(0, 0, kWidth, kHeight);
  frame.SetEnvironmentStyle(esMonochrome);  // the plain black behind the mobile
  frame.SetMobileModel(GetParam());
  double now = 0;
  for (int i = 0; i <= 50; ++i, now += 0.01) {
    frame.glCadencer.Progress(now);
  }
  frame.Render();
  const render::TImage image = context.ReadPixels();
  ASSERT_TRUE(errors.empty()) << errors.front();

  const render::TPixel background{0, 0, 0, 255};
  auto drawnNear = [&](int aX, int aY) {
    for (int y = aY - 2; y <= aY + 2; ++y) {
      for (int x = aX - 2; x <= aX + 2; ++x) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && !(image.Pixel(x, y) == background)) {
          return true;
        }
      }
    }
    return false;
  };
  int shown = 0;
  for (int i = 0; i < frame.Mobile()->ObjectCount(); ++i) {
    auto* part =
        dynamic_cast<mobiles::TMobilePartSingleODEBodyAndGeom*>(frame.Mobile()->Objects(i));
    const auto point = part != nullptr ? CoveredPoint(*part) : std::nullopt;
    if (!point) {
      continue;
    }
    const scenegraph::TScreenPoint s = frame.glCamera->WorldToScreen(*point, kWidth, kHeight);
    if (!s.inFront || s.position.x < 0 || s.position.x >= kWidth || s.position.y < 0 ||
        s.position.y >= kHeight) {
      continue;
    }
    // The buffer counts rows from the bottom, the image from the top.
    const int x = static_cast<int>(s.position.x);
    const int y = kHeight - 1 - static_cast<int>(s.position.y);
    EXPECT_TRUE(drawnNear(x, y)) << "part " << i << " at (" << x << ", " << y << ")";
    ++shown;
  }
  EXPECT_GE(shown, 3) << "most parts lie in view";

  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      lit += image.Pixel(x, y) == background ? 0 : 1;
    }
  }
  EXPECT_GT(lit, 200) << "the mobile covers some of the frame";
  EXPECT_LT(lit, kWidth * kHeight / 2) << "and the background the rest";
  EXPECT_EQ(image.Pixel(0, 0), background);
}

INSTANTIATE_TEST_SUITE_P(Models, FrameRenderTest,
                         ::testing::Values(models::mmCalvane, models::mmPellar, models::mmStellor,
                                           models::mmOndrel),
                         ModelName);

}  // namespace
}  // namespace qm::scene

namespace qm::scene {
namespace {

class FrameEffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { physics::LoadODELibrary(qm::testing::OdeLibraryPath()); }

  FrameEffectsTest()
      : context(kWidth, kHeight),
        frame(
            nullptr, data, [](const Exception&) {}, random) {
    frame.glViewer->SetSurface(std::make_unique<render::TOffscreenSurface>(context));
    frame.SetBounds(0, 0, kWidth, kHeight);
    frame.SetMobileModel(models::mmStellor);
    frame.SetViewRotation(0);
    frame.SetEnvironmentStyle(esMonochrome);
  }

  // The light where the camera looks, a few ticks for the flare to fade in, then a picture.
  render::TImage Picture() {
    for (int i = 0; i < 30; ++i, now += 0.01) {
      frame.glCadencer.Progress(now);
    }
    frame.Render();
    render::TImage image = context.ReadPixels();
    if (std::getenv("QM_RENDER_TEST_IMAGES") != nullptr) {  // to look at them
      render::WritePng(image, "/tmp/frame_effects_" + std::to_string(pictures++) + ".png");
    }
    return image;
  }
  int pictures = 0;
  static int Brightness(const render::TImage& aImage, int aX, int aY) {
    const render::TPixel p = aImage.Pixel(aX, aY);
    return (p.r + p.g + p.b) / 3;
  }

  qm::testing::TTestMobileData data;
  TRandomGenerator random{11};
  render::TOffscreenContext context;
  TfraMobile frame;
  double now = 0;
};

TEST_F(FrameEffectsTest, TheBlindingOverlayWhitensTheFrameWhenTheLightIsInTheMiddle) {
  frame.glCamLight->SetPosition({0, 1.6f, -2});
  frame.SetHasLensflare(false);
  const render::TImage blinded = Picture();
  ASSERT_NEAR(frame.glFlareHighlight->AlphaChannel(), 0.8f, 1e-3f);
  EXPECT_GE(Brightness(blinded, 5, 5), 195) << "white at 0.8 over black";
  EXPECT_GE(Brightness(blinded, kWidth - 5, kHeight - 5), 195);

  frame.SetIsBlindingActive(false);
  EXPECT_EQ(Brightness(Picture(), 5, 5), 0);

  frame.SetIsBlindingActive(true);
  frame.glCamLight->SetPosition({0, 1.6f, 3});  // behind the camera
  EXPECT_EQ(Brightness(Picture(), 5, 5), 0);
}

TEST_F(FrameEffectsTest, TheLensFlareGlowsAroundTheLightsScreenPosition) {
  frame.SetIsBlindingActive(false);
  const TVector3f light{1.0f, 2.2f, -2};  // up and to the right, in view
  frame.glCamLight->SetPosition(light);
  const render::TImage flared = Picture();
  const scenegraph::TScreenPoint s = frame.glCamera->WorldToScreen(light, kWidth, kHeight);
  ASSERT_TRUE(s.inFront);
  const int x = static_cast<int>(s.position.x);
  const int y = kHeight - 1 - static_cast<int>(s.position.y);
  ASSERT_GT(frame.glLensFlare->CurrentSize(), 20.0f);
  const int nearLight = Brightness(flared, x + 6, y);
  EXPECT_GE(nearLight, 150) << "the glow at (" << x << ", " << y << ")";

  frame.SetHasLensflare(false);
  const render::TImage plain = Picture();
  EXPECT_LT(Brightness(plain, x + 6, y), nearLight - 100) << "no flare, no glow";
  EXPECT_EQ(Brightness(plain, 5, 5), 0);
}

TEST_F(FrameEffectsTest, TheShadowFallsOnThePlaneBehindTheMobile) {
  frame.SetIsBlindingActive(false);
  frame.SetHasLensflare(false);
  frame.SetBackcolor(RGBColor(200, 200, 200));
  frame.SetHasShadows(true);
  const render::TImage shadowed = Picture();
  EXPECT_FLOAT_EQ(frame.glShadowPlane->ShadowColor.a, 0.3f);

  // Where the light casts the ring's band onto the plane.
  auto* ring = dynamic_cast<mobiles::TMobilePartSingleODEBodyAndGeom*>(frame.Mobile()->Objects(0));
  ASSERT_NE(ring, nullptr);
  const TVector3f part = *CoveredPoint(*ring);
  const TVector3f light = frame.glLight->AbsolutePosition();
  const scenegraph::TMatrix4f plane = frame.glShadowPlane->AbsoluteMatrix();
  const TVector3f normal = Normalized(plane.Row(2));
  const float t = Dot(normal, plane.Row(3) - light) / Dot(normal, part - light);
  const TVector3f onPlane = light + (part - light) * t;
  const scenegraph::TScreenPoint s = frame.glCamera->WorldToScreen(onPlane, kWidth, kHeight);
  ASSERT_TRUE(s.inFront);
  const int x = static_cast<int>(s.position.x);
  const int y = kHeight - 1 - static_cast<int>(s.position.y);
  auto darkest = [&](const render::TImage& aImage) {
    int low = 255;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        low = std::min(low, Brightness(aImage, x + dx, y + dy));
      }
    }
    return low;
  };
  EXPECT_LE(darkest(shadowed), 145) << "0.3 of black over the grey at (" << x << ", " << y << ")";
  EXPECT_EQ(Brightness(shadowed, 2, 2), 200) << "no shadow where nothing casts one";

  frame.SetHasShadows(false);
  EXPECT_EQ(darkest(Picture()), 200);
}

// The threads are thinner than a pixel; their shadows must not fall apart into dashes where
// the thin tube misses the pixels' centres. Every point along each thread, cast from the light
// onto the plane where nothing else covers it, is darkened.
TEST_F(FrameEffectsTest, TheShadowsOfTheThreadsAreWhole) {
  frame.SetIsBlindingActive(false);
  frame.SetHasLensflare(false);
  frame.SetBackcolor(RGBColor(200, 200, 200));
  frame.SetHasShadows(true);
  const render::TImage shadowed = Picture();
  frame.SetHasShadows(false);  // the same moment without shadows
  frame.Render();
  const render::TImage plain = context.ReadPixels();

  const TVector3f light = frame.glLight->AbsolutePosition();
  const scenegraph::TMatrix4f plane = frame.glShadowPlane->AbsoluteMatrix();
  const TVector3f normal = Normalized(plane.Row(2));
  int onPlane = 0;
  int darkened = 0;
  std::vector<TVector3f> line;
  for (int i = 0; i < frame.Mobile()->ObjectCount(); ++i) {
    const auto* thread = dynamic_cast<const mobiles::TMobileThread*>(frame.Mobile()->Objects(i));
    if (thread == nullptr) {
      continue;
    }
    thread->Pipe()->CentreLine(line);
    for (size_t k = 0; k + 1 < line.size(); ++k) {
      const TVector3f a = thread->Pipe()->LocalToAbsolute(line[k]);
      const TVector3f b = thread->Pipe()->LocalToAbsolute(line[k + 1]);
      for (int step = 0; step < 40; ++step) {
        const TVector3f point = a + (b - a) * (static_cast<float>(step) / 40);
        const float t = Dot(normal, plane.Row(3) - light) / Dot(normal, point - light);
        const scenegraph::TScreenPoint s =
            frame.glCamera->WorldToScreen(light + (point - light) * t, kWidth, kHeight);
        const int x = static_cast<int>(s.position.x);
        const int y = kHeight - 1 - static_cast<int>(s.position.y);
        if (!s.inFront || x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2) {
          continue;
        }
        // Only the plain plane around the point: nothing of the mobile in front of it.
        bool plainAround = true;
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            plainAround = plainAround && Brightness(plain, x + dx, y + dy) == 200;
            darkest = std::min(darkest, Brightness(shadowed, x + dx, y + dy));
          }
        }
        if (plainAround) {
          ++onPlane;
          darkened += darkest < 190 ? 1 : 0;
        }
      }
    }
  }
  ASSERT_GT(onPlane, 200) << "the threads' shadows lie on the open plane";
  EXPECT_EQ(darkened, onPlane) << "points of a thread's shadow left undarkened";
}

// How a smoothed picture differs from the same moment drawn without smoothing.
struct TSmoothingComparison {
  int edgePixels = 0;       // pixels at an edge of the plain picture
  int blendedSmoothed = 0;  // edge pixels between their neighbourhood's extremes, smoothed
  int blendedPlain = 0;     // the same, without smoothing
  int awayPixels = 0;       // pixels more than a pixel away from any edge
  int awayDifferent = 0;    // of those, pixels that differ by more than a few levels
  int largestAwayDifference = 0;
};

TSmoothingComparison CompareSmoothing(const render::TImage& aSmoothed,
                                      const render::TImage& aPlain) {
  const auto luminance = [](const render::TImage& aImage, int aX, int aY) {
    const render::TPixel p = aImage.Pixel(aX, aY);
    return (p.r + p.g + p.b) / 3;
  };
  const int width = aPlain.Width;
  const int height = aPlain.Height;
  // An edge: the plain picture's 3x3 neighbourhood spans more than 48 levels.
  std::vector<char> edge(static_cast<size_t>(width * height), 0);
  std::vector<std::pair<int, int>> range(static_cast<size_t>(width * height), {0, 0});
  for (int y = 1; y + 1 < height; ++y) {
    for (int x = 1; x + 1 < width; ++x) {
      int low = 255;
      int high = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          low = std::min(low, luminance(aPlain, x + dx, y + dy));
          high = std::max(high, luminance(aPlain, x + dx, y + dy));
        }
      }
      range[static_cast<size_t>(y * width + x)] = {low, high};
      edge[static_cast<size_t>(y * width + x)] = high - low > 48 ? 1 : 0;
    }
  }
  TSmoothingComparison result;
  for (int y = 2; y + 2 < height; ++y) {
    for (int x = 2; x + 2 < width; ++x) {
      const size_t at = static_cast<size_t>(y * width + x);
      bool nearEdge = false;
      for (int dy = -2; dy <= 2 && !nearEdge; ++dy) {
        for (int dx = -2; dx <= 2 && !nearEdge; ++dx) {
          nearEdge = edge[static_cast<size_t>((y + dy) * width + x + dx)] != 0;
        }
      }
      if (edge[at] != 0) {
        ++result.edgePixels;
        const int low = range[at].first;
        const int high = range[at].second;
        const int margin = (high - low) / 5;
        const auto blended = [&](int aValue) {
          return aValue > low + margin && aValue < high - margin;
        };
        result.blendedSmoothed += blended(luminance(aSmoothed, x, y)) ? 1 : 0;
        result.blendedPlain += blended(luminance(aPlain, x, y)) ? 1 : 0;
      } else if (!nearEdge) {
        ++result.awayPixels;
        const render::TPixel a = aSmoothed.Pixel(x, y);
        const render::TPixel b = aPlain.Pixel(x, y);
        const int difference =
            std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        result.largestAwayDifference = std::max(result.largestAwayDifference, difference);
        result.awayDifferent += difference > 3 ? 1 : 0;
      }
    }
  }
  return result;
}

// Smooth edges blend the pixels along the edges of the wings, rings and threads and leave the
// rest of the picture as it was: the background, the insides of the parts, and the flare,
// the glare and the shadow.
TEST_F(FrameEffectsTest, SmoothEdgesBlendTheEdgesAndLeaveTheRestOfThePicture) {
  const struct {
    const char* name;
    bool effects;
  } kCases[] = {{"no effects, black", false}, {"flare, glare and shadow on grey", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    frame.SetIsBlindingActive(c.effects);
    frame.SetHasLensflare(c.effects);
    frame.SetHasShadows(c.effects);
    frame.SetBackcolor(c.effects ? RGBColor(200, 200, 200) : clBlack);
    // The light up and to the right, in view, so that its flare and glare show.
    frame.glCamLight->SetPosition(c.effects ? TVector3f{0.6f, 1.9f, -2} : TVector3f{0, 1.6f, 3});
    frame.SetSmoothEdges(true);
    const render::TImage smoothed = Picture();
    EXPECT_GT(frame.glViewer->Samples(), 1) << "the frame was drawn multisampled";
    frame.SetSmoothEdges(false);  // the same moment without smoothing
    frame.Render();
    EXPECT_EQ(frame.glViewer->Samples(), 1);
    const render::TImage plain = context.ReadPixels();

    const TSmoothingComparison r = CompareSmoothing(smoothed, plain);
    EXPECT_GE(r.blendedSmoothed, r.edgePixels / 5) << "of " << r.edgePixels << " edge pixels";
    EXPECT_GE(r.blendedSmoothed, 5 * r.blendedPlain) << "blended without smoothing";
    // The flare's thin rays are edges of their own against its glow: smoothed too.
    EXPECT_LE(r.awayDifferent, c.effects ? r.awayPixels / 100 : 0)
        << "pixels away from the edges changed, by up to " << r.largestAwayDifference;

    if (!c.effects) {
      // The threads, thinner than a pixel, stay whole and thin: some pixel at every point
      // along each of them shows it, and across it no more than three pixels do.
      int points = 0;
      int shown = 0;
      int wide = 0;
      std::vector<TVector3f> line;
      for (int i = 0; i < frame.Mobile()->ObjectCount(); ++i) {
        const auto* thread =
            dynamic_cast<const mobiles::TMobileThread*>(frame.Mobile()->Objects(i));
        if (thread == nullptr) {
          continue;
        }
        thread->Pipe()->CentreLine(line);
        for (size_t k = 0; k + 1 < line.size(); ++k) {
          const TVector3f a = thread->Pipe()->LocalToAbsolute(line[k]);
          const TVector3f b = thread->Pipe()->LocalToAbsolute(line[k + 1]);
          const scenegraph::TScreenPoint s =
              frame.glCamera->WorldToScreen((a + b) * 0.5f, kWidth, kHeight);
          const int x = static_cast<int>(s.position.x);
          const int y = kHeight - 1 - static_cast<int>(s.position.y);
          if (!s.inFront || x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4) {
            continue;
          }
          // Where the thread shows without smoothing, and nothing else is near it.
          const auto look = [&](const render::TImage& aImage, int& aBrightest, int& aAcross) {
            aBrightest = 0;
            aAcross = 0;
            for (int dx = -3; dx <= 3; ++dx) {
              aAcross += Brightness(aImage, x + dx, y) > 10 ? 1 : 0;
              for (int dy = -1; dy <= 1; ++dy) {
                aBrightest = std::max(aBrightest, Brightness(aImage, x + dx, y + dy));
              }
            }
          };
          int plainBrightest = 0;
          int plainAcross = 0;
          look(plain, plainBrightest, plainAcross);
          if (plainBrightest < 40 || plainAcross > 2) {
            continue;
          }
          ++points;
          int brightest = 0;
          int across = 0;
          look(smoothed, brightest, across);
          shown += brightest >= plainBrightest / 3 ? 1 : 0;
          wide += across > 3 ? 1 : 0;
        }
      }
      ASSERT_GT(points, 50) << "the threads are in view";
      EXPECT_EQ(shown, points) << "points of a thread not shown";
      // Beside a ring's or a wing's smoothed edge a point may count more.
      EXPECT_LE(wide, points / 6) << "points where a thread is more than three pixels wide";
    }
  }
}

// The three backgrounds behind the mobile, from the repository's data directory.
TEST_F(FrameEffectsTest, EachBackgroundStyleShowsItsBackground) {
  frame.SetIsBlindingActive(false);
  frame.SetHasLensflare(false);
  frame.SetBackcolor(RGBColor(255, 0, 0));
  const render::TPixel red{255, 0, 0, 255};

  frame.SetEnvironmentStyle(esMonochrome);
  render::TImage image = Picture();
  EXPECT_EQ(image.Pixel(3, 3), red);
  EXPECT_EQ(image.Pixel(kWidth - 3, kHeight - 3), red);

  // The wall covers a landscape frame wholly, in its calm grey.
  frame.SetEnvironmentStyle(esBgImage);
  image = Picture();
  for (const auto& [x, y] : {std::pair{3, 3}, std::pair{kWidth - 3, kHeight - 3}}) {
    const render::TPixel p = image.Pixel(x, y);
    EXPECT_NE(p, red);
    EXPECT_GT(p.r, 60) << x << ", " << y;
    EXPECT_LT(std::abs(p.r - p.b), 40) << "grey, not coloured";
  }
  // In a portrait frame the colour shows above and below the square.
  frame.SetBounds(0, 0, 240, 480);
  context.Resize(240, 480);
  image = Picture();
  EXPECT_EQ(image.Pixel(120, 3), red);
  EXPECT_EQ(image.Pixel(120, 476), red);
  EXPECT_NE(image.Pixel(120, 240), red);
  frame.SetBounds(0, 0, kWidth, kHeight);

  // The sky: blue above the horizon, nothing of the colour left.
  frame.SetEnvironmentStyle(esSkyBox);
  image = Picture();
  const render::TPixel top = image.Pixel(kWidth / 4, 3);
  EXPECT_GT(top.b, top.r + 20) << "a blue sky above";
  EXPECT_NE(image.Pixel(3, kHeight - 3), red);
}

}  // namespace
}  // namespace qm::scene

// The picture of each model and each background, with the lens flare and the glare, at
// moments where the light is in the middle (a strong glare), at the edge of the glare's box (a
// faint one) and near the edge of the screen (no glare, the flare partly off the screen), the
// three side by side. The pictures the frame drew when they were made lie in
// tests/scene/pictures; drawing less for the same picture must keep them. With
// QM_WRITE_PICTURE_REFERENCES set the test writes them anew instead.
namespace qm::scene {
namespace {

constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;

struct TPictureCase {
  models::TMobileModel model;
  TEnvironmentStyle background;
};

std::string PictureName(const ::testing::TestParamInfo<TPictureCase>& aInfo) {
  static const char* const kModels[] = {"Calvane", "Pellar", "Stellor", "Ondrel"};
  static const char* const kBackgrounds[] = {"Colour", "Image", "SkyBox"};
  return std::string(kModels[aInfo.param.model]) + kBackgrounds[aInfo.param.background];
}

class FramePictureTest : public ::testing::TestWithParam<TPictureCase> {
 protected:
  static void SetUpTestSuite() { physics::LoadODELibrary(qm::testing::OdeLibraryPath()); }

  qm::testing::TTestMobileData data;
  TRandomGenerator random{5};
};

TEST_P(FramePictureTest, ThePictureIsTheOneOnRecord) {
  render::TOffscreenContext context(kPictureWidth, kPictureHeight);
  std::vector<std::string> errors;
  TfraMobile frame(
      nullptr, data, [&](const Exception& e) { errors.push_back(e.Report()); }, random);
  frame.glViewer->SetSurface(std::make_unique<render::TOffscreenSurface>(context));
  frame.SetBounds(0, 0, kPictureWidth, kPictureHeight);
  frame.SetMobileModel(GetParam().model);
  frame.SetEnvironmentStyle(GetParam().background);
  frame.SetBackcolor(RGBColor(40, 60, 90));

  const TVector3f lights[] = {{0, 1.6f, -2}, {0.6f, 2.0f, -2}, {1.3f, 2.3f, -2}};
  render::TImage picture(kPictureWidth * 3, kPictureHeight);
  float glare[3] = {};
  float flare[3] = {};
  double now = 0;
  for (int k = 0; k < 3; ++k) {
    frame.glCamLight->SetPosition(lights[k]);
    for (int i = 0; i < 40; ++i, now += 0.01) {
      frame.glCadencer.Progress(now);
    }
    glare[k] = frame.glFlareHighlight->AlphaChannel();
    flare[k] = frame.glLensFlare->CurrentSize();
    frame.Render();
    const render::TImage part = context.ReadPixels();
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        picture.SetPixel(k * kPictureWidth + x, y, part.Pixel(x, y));
      }
    }
  }
  ASSERT_TRUE(errors.empty()) << errors.front();
  // The moments show what they are meant to: a strong glare, a faint one, none; the flare in
  // all three.
  EXPECT_GT(glare[0], 0.5f);
  EXPECT_GT(glare[1], 0.0f);
  EXPECT_LT(glare[1], 0.2f);
  EXPECT_EQ(glare[2], 0.0f);
  for (const float size : flare) {
    EXPECT_GT(size, 10.0f);
  }

  const std::string file =
      qm::testing::PictureReferenceDir() + "/" + PictureName({GetParam(), 0}) + ".png";
  if (std::getenv("QM_WRITE_PICTURE_REFERENCES") != nullptr) {
    render::WritePng(picture, file);
    GTEST_SKIP() << "wrote " << file;
  }
  const std::shared_ptr<const scenegraph::TTextureImage> reference =
      scenegraph::LoadTextureImage(file);
  ASSERT_EQ(reference->Width, picture.Width);
  ASSERT_EQ(reference->Height, picture.Height);
  // The same drawing on another processor may round a few values otherwise.
  int differing = 0;
  int largest = 0;
  for (size_t i = 0; i < picture.Bytes.size(); i += 4) {
    int difference = 0;
    for (size_t c = 0; c < 3; ++c) {
      difference = std::max(difference, std::abs(picture.Bytes[i + c] - reference->Rgba[i + c]));
    }
    largest = std::max(largest, difference);
    differing += difference > 8 ? 1 : 0;
  }
  if (differing > 0 || largest > 8) {
    render::WritePng(picture, ::testing::TempDir() + PictureName({GetParam(), 0}) + ".png");
  }
  EXPECT_LE(differing, picture.Width * picture.Height / 1000)
      << "pixels that differ by more than 8 from " << file << " (largest difference " << largest
      << "; the picture drawn is in " << ::testing::TempDir() << ")";
}

// Every model before the plain colour, and the default model before the other backgrounds.
INSTANTIATE_TEST_SUITE_P(EveryModelAndBackground, FramePictureTest,
                         ::testing::Values(TPictureCase{models::mmCalvane, esMonochrome},
                                           TPictureCase{models::mmPellar, esMonochrome},
                                           TPictureCase{models::mmStellor, esMonochrome},
                                           TPictureCase{models::mmOndrel, esMonochrome},
                                           TPictureCase{models::mmOndrel, esBgImage},
                                           TPictureCase{models::mmOndrel, esSkyBox}),
                         PictureName);

}  // namespace
}  // namespace qm::scene
