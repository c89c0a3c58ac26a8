// Smooth edges: which drivers draw on the processor, and the multisampled buffer that a frame
// is drawn into and resolved from when the surface has no samples of its own.

#include "render/edge_smoothing.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include "render/egl/offscreen_context.h"
#include "render/image.h"

namespace qm::render {
namespace {

TEST(EdgeSmoothingTest, SoftwareDriversAreKnownByTheirRendererNames) {
  const struct {
    const char* renderer;
    bool software;
  } kCases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11", false},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Microsoft Basic Render Driver", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TEdgeSmoothing::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
    EXPECT_EQ(TEdgeSmoothing::SmoothByDefault(c.renderer), !c.software) << c.renderer;
  }
}

// A white triangle with slanted edges on black, drawn between Begin and End.
int BlendedPixels(TOffscreenContext& aContext, TEdgeSmoothing& aSmoothing, bool aSmooth) {
  const int width = aContext.Width();
  const int height = aContext.Height();
  aSmoothing.Begin(aSmooth, 0, width, height);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  glVertex2f(-0.9f, -0.8f);
  glVertex2f(0.85f, -0.3f);
  glVertex2f(0.1f, 0.9f);
  glEnd();
  aSmoothing.End();
  const TImage image = aContext.ReadPixels();
  int blended = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int r = image.Pixel(x, y).r;
      blended += r > 20 && r < 235 ? 1 : 0;
    }
  }
  return blended;
}

TEST(EdgeSmoothingTest, AFrameDrawnIntoTheBufferIsResolvedSmoothedAtEverySize) {
  TOffscreenContext context(96, 64);
  TEdgeSmoothing smoothing;
  EXPECT_EQ(BlendedPixels(context, smoothing, false), 0);
  EXPECT_EQ(smoothing.Samples(), 1);
  EXPECT_GT(BlendedPixels(context, smoothing, true), 60) << "the edges of a 96 x 64 frame";
  EXPECT_EQ(smoothing.Samples(), TEdgeSmoothing::kMaxSamples);
  // A larger frame gets a larger buffer, and the frame after it is whole again.
  context.Resize(200, 150);
  EXPECT_GT(BlendedPixels(context, smoothing, true), 150);
  EXPECT_EQ(BlendedPixels(context, smoothing, false), 0);
  // A buffer forgotten (its context gone) is made anew.
  smoothing.Forget();
  EXPECT_GT(BlendedPixels(context, smoothing, true), 150);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(EdgeSmoothingTest, ASurfaceWithSamplesOfItsOwnSwitchesMultisamplingOnAndOff) {
  TOffscreenContext context(32, 32);
  TEdgeSmoothing smoothing;
  smoothing.Begin(true, 4, 32, 32);
  EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
  EXPECT_EQ(smoothing.Samples(), 4);
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0) << "the surface's own buffer, no other";
  smoothing.End();
  smoothing.Begin(false, 4, 32, 32);
  EXPECT_FALSE(glIsEnabled(GL_MULTISAMPLE));
  EXPECT_EQ(smoothing.Samples(), 1);
  smoothing.End();
}

}  // namespace
}  // namespace qm::render
