#include "render/frame_rate_overlay.h"

#include <gtest/gtest.h>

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

// The corner that holds the text at the fixture's size: two lines of 7 pixels, 3 apart, 4
// from the edges, and the shadow one pixel further.
constexpr int kCornerWidth = 4 + 24 * 6 + 1;
constexpr int kCornerHeight = 4 + 7 + 3 + 7 + 1;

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

TEST_F(FrameRateOverlayDrawTest, DrawsWhiteTextWithAShadowInTheLowerLeftCornerOnly) {
  const TImage plain = Draw();
  TFrameRateOverlay overlay;
  overlay.Show(88.8, 0.0088);
  const TImage shown = DrawWithOverlay(overlay);
  Keep(shown, "frame_rate_overlay");

  int white = 0;
  int black = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const TPixel p = shown.Pixel(x, y);
      if (!InCorner(x, y)) {
        ASSERT_EQ(p, plain.Pixel(x, y)) << "outside the corner at " << x << ", " << y;
        continue;
      }
      white += p == TPixel{255, 255, 255, 255} ? 1 : 0;
      black += p == TPixel{0, 0, 0, 255} ? 1 : 0;
    }
  }
  // The font pixels of the text's 20 characters, and the shadow where the text does not cover
  // it.
  EXPECT_GT(white, 150);
  EXPECT_GT(black, 50);

  // Another text, other pixels; the same text, the same pixels.
  overlay.Show(11.1, 0.0011);
  const TImage other = DrawWithOverlay(overlay);
  EXPECT_NE(other.Bytes, shown.Bytes);
  overlay.Show(88.8, 0.0088);
  EXPECT_EQ(DrawWithOverlay(overlay).Bytes, shown.Bytes);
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
