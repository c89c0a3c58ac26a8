#pragma once

#include <gtest/gtest.h>

#include <string>

#include "render/egl/offscreen_context.h"
#include "render/image.h"
#include "render/renderer.h"
#include "scenegraph/camera.h"
#include "scenegraph/scene.h"

namespace qm::render::testing {

// Draws scenes into the process's one off-screen context, as a camera on the z axis sees them
// looking toward -z, over a background that no lit surface of the tests matches.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  static constexpr scenegraph::TColorVector kBackground{scenegraph::Byte(20), scenegraph::Byte(40),
                                                        scenegraph::Byte(60), 1.0f};
  static constexpr TPixel kBackgroundPixel{20, 40, 60, 255};

  RenderTest();

  // The context, made on first use and kept for the process.
  static TOffscreenContext& Context();

  // Puts the camera at aPosition looking along aDirection.
  void PlaceCamera(const TVector3f& aPosition, const TVector3f& aDirection);

  // Draws the scene with the fixture's renderer and camera and reads the frame back.
  TImage Draw();

  // The pixel where the camera shows the scene point aPoint in aImage.
  TPixel At(const TImage& aImage, const TVector3f& aPoint) const;

  // Whether every pixel of aImage is the background.
  static bool AllBackground(const TImage& aImage);
  // Whether the four corner pixels are the background.
  static bool CornersAreBackground(const TImage& aImage);

  // Writes aImage under the system's temporary folder when QM_RENDER_TEST_IMAGES is set, to
  // look at what a test drew.
  static void Keep(const TImage& aImage, const std::string& aName);

  scenegraph::TGLScene fScene;
  scenegraph::TGLCamera fCamera;
  TGLRenderer fRenderer;
};

int Brightness(const TPixel& aPixel);

}  // namespace qm::render::testing

namespace qm::render {
void PrintTo(const TPixel& aPixel, std::ostream* aOut);
}
