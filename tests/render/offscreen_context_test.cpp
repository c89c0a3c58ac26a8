/*
 * Draws flat colours with plain OpenGL into off-screen contexts and checks the images read back.
 * The fixture tests share one context for the process, so they call MakeCurrent before drawing.
 * The plain tests make contexts of their own and draw straight after construction or Resize, which
 * relies on those leaving the context current. The death test runs in a child process, because EGL
 * has to look for its driver there under changed settings.
 */
#include "render/egl/offscreen_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "render/render_fixture.h"

namespace qm::render::testing {
namespace {

class OffscreenContextTest : public RenderTest {};

TEST_F(OffscreenContextTest, WorksWithoutADisplayOnMesa) {
  TOffscreenContext& context = Context();
  EXPECT_EQ(context.Width(), kWidth);
  EXPECT_EQ(context.Height(), kHeight);
  EXPECT_TRUE(context.Platform() == "surfaceless" || context.Platform() == "device" ||
              context.Platform() == "default")
      << context.Platform();
  context.MakeCurrent();
  EXPECT_FALSE(context.Renderer().empty());
  GLint depth = 0;
  GLint stencil = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  EXPECT_GE(depth, 24);
  EXPECT_GE(stencil, 8);
}

TEST_F(OffscreenContextTest, ReadPixelsGivesTheTopRowFirst) {
  TOffscreenContext& context = Context();
  context.MakeCurrent();
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // OpenGL counts rows from the bottom: the upper quarter turns green.
  glEnable(GL_SCISSOR_TEST);
  // With a height of 120 the scissor covers rows 90 to 119 from the bottom, which are rows 0 to 29
  // of the image. Row 29 must then be green and row 30 red, which pins the flip to the exact row.
  glScissor(0, kHeight - kHeight / 4, kWidth, kHeight / 4);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  TImage image = context.ReadPixels();
  ASSERT_EQ(image.Width, kWidth);
  ASSERT_EQ(image.Height, kHeight);
  EXPECT_EQ(image.Pixel(0, 0), (TPixel{0, 255, 0, 255}));
  EXPECT_EQ(image.Pixel(kWidth - 1, kHeight / 4 - 1), (TPixel{0, 255, 0, 255}));
  EXPECT_EQ(image.Pixel(kWidth - 1, kHeight / 4), (TPixel{255, 0, 0, 255}));
  EXPECT_EQ(image.Pixel(0, kHeight - 1), (TPixel{255, 0, 0, 255}));

  // Reading into the same image reuses its bytes.
  const std::uint8_t* bytes = image.Bytes.data();
  context.ReadPixels(image);
  EXPECT_EQ(image.Bytes.data(), bytes);
}

TEST(OffscreenContext, ResizeGivesABufferOfTheNewSize) {
  TOffscreenContext context(32, 16);
  EXPECT_EQ(context.ReadPixels().Bytes.size(), 32u * 16u * 4u);
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{64, 48}, Case{7, 5}, Case{1, 1}}) {
    context.Resize(c.width, c.height);
    EXPECT_EQ(context.Width(), c.width);
    EXPECT_EQ(context.Height(), c.height);
    glViewport(0, 0, c.width, c.height);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const TImage image = context.ReadPixels();
    ASSERT_EQ(image.Width, c.width);
    ASSERT_EQ(image.Height, c.height);
    EXPECT_EQ(image.Pixel(c.width - 1, c.height - 1), (TPixel{0, 0, 255, 255}));
  }
}

TEST(OffscreenContext, TwoContextsLiveSideBySide) {
  auto first = std::make_unique<TOffscreenContext>(8, 8);
  {
    // Making the second context takes the current place from the first, so these calls draw into
    // the second, and the first has to be made current again afterwards.
    TOffscreenContext second(4, 4);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(second.ReadPixels().Pixel(3, 3), (TPixel{0, 255, 0, 255}));
  }
  // Freeing the second leaves the first usable.
  first->MakeCurrent();
  glViewport(0, 0, 8, 8);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(first->ReadPixels().Pixel(7, 0), (TPixel{255, 0, 255, 255}));
}

TEST(OffscreenContext, EmptySizesAreRefused) {
  for (const auto& [width, height] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{-2, 4}}) {
    EXPECT_THROW(TOffscreenContext(width, height), EOffscreenContextError);
  }
  TOffscreenContext context(8, 8);
  // A refused Resize must leave the old buffer whole: the width stays 8 and a read still gives 8 x
  // 8 x 4 = 256 bytes.
  EXPECT_THROW(context.Resize(0, 8), EOffscreenContextError);
  EXPECT_EQ(context.Width(), 8);
  EXPECT_EQ(context.ReadPixels().Bytes.size(), 8u * 8u * 4u);
}

TEST(OffscreenContextDeathTest, NamesWhatFailedWhenNoDriverCanBeFound) {
  // The threadsafe style starts the test program anew for the child instead of merely forking, so
  // a driver loaded by an earlier test is not carried over and the variables are set before EGL is
  // first used.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a process of its own that finds no OpenGL driver at all.
  EXPECT_EXIT(
      {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        setenv("__EGL_VENDOR_LIBRARY_DIRS", "/nonexistent", 1);
        try {
          TOffscreenContext context(8, 8);
        } catch (const EOffscreenContextError& e) {
          // EXPECT_EXIT matches its pattern against standard error, so the report goes there. Exit
          // code 0 is reached through this handler alone; a context that could be made ends in
          // code 1.
          std::fprintf(stderr, "%s\n", e.Report().c_str());
          std::exit(0);
        }
        std::exit(1);
      },
      ::testing::ExitedWithCode(0),
      "EOffscreenContextError : No off-screen OpenGL context can be made with EGL \\(.*default: ");
}

}  // namespace
}  // namespace qm::render::testing
