#include "render/frame_rate_overlay.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "render/render_fixture.h"
#include "scenegraph/light_source.h"
#include "scenegraph/sphere.h"

namespace qm::render::testing {
namespace {

TEST(FrameRateOverlayTest, CountsTheFramesOfEachSecondAndTheTimeTheyTook) {
  struct TCase {
    const char* what;
    // Frames at a steady interval after the first one, each busy for the given time.
    int frames;
    double interval;
    double busy;
    const char* text;
  };
  const TCase cases[] = {
      {"nothing measured yet", 0, 0.0, 0.0, "FPS: 0.0\nFrame: 0.0 ms"},
      {"less than a second keeps the text", 31, 1.0 / 32, 1.0 / 256, "FPS: 0.0\nFrame: 0.0 ms"},
      {"32 frames in a second", 32, 1.0 / 32, 1.0 / 256, "FPS: 32.0\nFrame: 3.9 ms"},
      {"slow frames, a new text every second", 4, 0.5, 0.25, "FPS: 2.0\nFrame: 250.0 ms"},
  };
  for (const TCase& c : cases) {
    TFrameRateOverlay overlay;
    double now = 100.0;
    overlay.FrameDone(now, 0.5);  // the first frame starts the count; its time is not counted
    for (int i = 0; i < c.frames; ++i) {
      now += c.interval;
      overlay.FrameDone(now, c.busy);
    }
    EXPECT_STREQ(overlay.Text(), c.text) << c.what;
  }
}

TEST(FrameRateOverlayTest, EachSecondStartsAFreshCount) {
  TFrameRateOverlay overlay;
  double now = 0;
  overlay.FrameDone(now, 0);
  for (int i = 0; i < 8; ++i) {
    now += 0.125;
    overlay.FrameDone(now, 0.0625);
  }
  EXPECT_STREQ(overlay.Text(), "FPS: 8.0\nFrame: 62.5 ms");
  // A slower second shows its own frames only.
  for (int i = 0; i < 4; ++i) {
    now += 0.25;
    overlay.FrameDone(now, 0.015625);
  }
  EXPECT_STREQ(overlay.Text(), "FPS: 4.0\nFrame: 15.6 ms");

  overlay.Show(1234.56, 0.00081);
  EXPECT_STREQ(overlay.Text(), "FPS: 1234.6\nFrame: 0.8 ms");
}

// The corner that holds the block of "FPS: 88.8\nFrame: 8.8 ms" at the fixture's size: 13
// characters of 7 pixels, 2 apart, and two lines of 11, 4 apart, with 4 around them, 4 from
// the picture's edges.
constexpr int kCornerWidth = 4 + 4 + 13 * 9 - 2 + 4;
constexpr int kCornerHeight = 4 + 4 + 11 + 4 + 11 + 4;

const TPixel kWhite{255, 255, 255, 255};

class FrameRateOverlayDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    fLight.SetPosition({0, 0, 5});
    fScene.Objects().AddChild(&fLight);
    fSphere.Radius = 1.5f;
    fScene.Objects().AddChild(&fSphere);
  }
  void TearDown() override {
    fScene.Objects().RemoveChild(&fSphere);
    fScene.Objects().RemoveChild(&fLight);
  }

  // The scene with the overlay drawn over it.
  TImage DrawWithOverlay(const TFrameRateOverlay& aOverlay) {
    Draw();
    aOverlay.Draw(kWidth, kHeight);
    return Context().ReadPixels();
  }

  // Rows count from the top.
  static bool InCorner(int aX, int aY) {
    return aX < kCornerWidth && aY >= kHeight - kCornerHeight;
  }

  scenegraph::TGLLightSource fLight;
  scenegraph::TGLSphere fSphere;
};

TEST_F(FrameRateOverlayDrawTest, DrawsWhiteTextOnADarkBlockInTheLowerLeftCornerOnly) {
  const TImage plain = Draw();
  TFrameRateOverlay overlay;
  overlay.Show(88.8, 0.0088);
  const TImage shown = DrawWithOverlay(overlay);
  Keep(shown, "frame_rate_overlay");

  int white = 0;
  int darkened = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const TPixel p = shown.Pixel(x, y);
      ASSERT_EQ(p.a, 255) << "the picture stays opaque at " << x << ", " << y;
      if (!InCorner(x, y)) {
        ASSERT_EQ(p, plain.Pixel(x, y)) << "outside the corner at " << x << ", " << y;
        continue;
      }
      if (p == kWhite) {
        ++white;
        continue;
      }
      // Around the text the block lets the picture show through, darkened; its margin leaves
      // the picture as it is.
      const TPixel behind = plain.Pixel(x, y);
      if (p == behind) {
        continue;
      }
      EXPECT_LE(Brightness(p), Brightness(behind) / 2 + 2) << "at " << x << ", " << y;
      darkened += Brightness(p) < Brightness(behind) ? 1 : 0;
    }
  }
  // The font pixels of the text's 20 characters, and the block around them.
  EXPECT_GT(white, 400);
  EXPECT_GT(darkened, 2000);

  // Another text, other pixels; the same text, the same pixels.
  overlay.Show(11.1, 0.0011);
  const TImage other = DrawWithOverlay(overlay);
  EXPECT_NE(other.Bytes, shown.Bytes);
  overlay.Show(88.8, 0.0088);
  EXPECT_EQ(DrawWithOverlay(overlay).Bytes, shown.Bytes);
}

// The text grows with the picture by whole pixels of its font, as far as it fits: its capitals
// (the height of the first line, "FPS: ...") take about a fortieth of the picture's height, and
// the whole text lies in the lower left corner of the picture.
TEST(FrameRateOverlaySizeTest, TheTextGrowsWithThePictureAsFarAsItFits) {
  struct TCase {
    int width;
    int height;
    int capitals;  // the height of the first line in pixels
  };
  const TCase cases[] = {
      {160, 120, 11},                      // the smallest font, whole in a small picture
      {640, 480, 11},                      // one screen pixel per font pixel
      {1280, 720, 22},                     // two
      {1920, 1080, 22}, {2560, 1440, 33},  // three
      {250, 1440, 11},                     // too narrow for three or two: the block must fit
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TOffscreenContext context(c.width, c.height);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    TFrameRateOverlay overlay;
    overlay.Show(1234.5, 0.0123);
    overlay.Draw(c.width, c.height);
    const TImage image = context.ReadPixels();

    // The rows (from the top) and columns of the text's white pixels.
    int top = c.height;
    int bottom = -1;
    int left = c.width;
    int right = -1;
    std::vector<bool> rowHasText(c.height, false);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        if (image.Pixel(x, y) == kWhite) {
          rowHasText[y] = true;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    ASSERT_GE(bottom, 0) << "no text";
    int capitals = 0;
    while (top + capitals < c.height && rowHasText[top + capitals]) {
      ++capitals;
    }
    EXPECT_EQ(capitals, c.capitals);
    // In the lower left corner, clear of the edges, and whole: the second line is as long as
    // its 14 characters need.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, c.width / 8 + 8);
    EXPECT_LT(bottom, c.height - 1);
    EXPECT_GT(bottom, c.height - 1 - c.height / 8 - 8);
    EXPECT_LT(right, c.width - 1);
    EXPECT_GE(right - left + 1, 14 * 7 * c.capitals / 11);
  }
}

TEST_F(FrameRateOverlayDrawTest, LeavesTheContextAsItWasAndAllocatesNothing) {
  const TImage plain = Draw();
  TFrameRateOverlay overlay;
  overlay.Show(60, 0.016);
  Context().MakeCurrent();
  // The first text lets the driver make what it draws such text with.
  overlay.Draw(kWidth, kHeight);
  const std::size_t before = bench::AllocationCount();
  for (int i = 0; i < 3; ++i) {
    overlay.FrameDone(i * 0.6, 0.01);
    overlay.Draw(kWidth, kHeight);
  }
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  // The next frame of the scene is drawn as if no text had been drawn.
  EXPECT_EQ(Draw().Bytes, plain.Bytes);
}

}  // namespace
}  // namespace qm::render::testing
