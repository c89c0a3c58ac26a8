/*
 * Carries a test's scene to pixels it can check: the fixture's renderer draws into the shared
 * context, the frame is read back, and scene points are projected through the same camera to find
 * their pixels. The camera must therefore not move between Draw and At.
 */
#include "render/render_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace qm::render {
void PrintTo(const TPixel& aPixel, std::ostream* aOut) {
  *aOut << "(" << int{aPixel.r} << ", " << int{aPixel.g} << ", " << int{aPixel.b} << ", "
        << int{aPixel.a} << ")";
}
}  // namespace qm::render

namespace qm::render::testing {

RenderTest::RenderTest() {
  PlaceCamera({0, 0, 6}, {0, 0, -1});
}

TOffscreenContext& RenderTest::Context() {
  // A local static is made at the first call, so tests that do not ask for it make no context.
  static TOffscreenContext context(kWidth, kHeight);
  return context;
}

void RenderTest::PlaceCamera(const TVector3f& aPosition, const TVector3f& aDirection) {
  fCamera.SetPosition(aPosition);
  fCamera.SetDirection(aDirection);
}

TImage RenderTest::Draw() {
  TOffscreenContext& context = Context();
  // Another test may have left a context of its own current, so this one is claimed before each
  // draw.
  context.MakeCurrent();
  fRenderer.Render(fScene, fCamera, context.Width(), context.Height(), kBackground);
  return context.ReadPixels();
}

TPixel RenderTest::At(const TImage& aImage, const TVector3f& aPoint) const {
  const scenegraph::TScreenPoint screen =
      fCamera.WorldToScreen(aPoint, aImage.Width, aImage.Height);
  EXPECT_TRUE(screen.inFront);
  // Screen positions count from the lower left, image rows from the top.
  const int x = static_cast<int>(std::floor(screen.position.x));
  // At a height of 120, a screen y of 119.3 falls in row 0 and one of 0.5 in row 119. The point
  // must project inside the image, as x and y are not clamped here.
  const int y = aImage.Height - 1 - static_cast<int>(std::floor(screen.position.y));
  return aImage.Pixel(x, y);
}

bool RenderTest::AllBackground(const TImage& aImage) {
  for (int y = 0; y < aImage.Height; ++y) {
    for (int x = 0; x < aImage.Width; ++x) {
      if (!(aImage.Pixel(x, y) == kBackgroundPixel)) {
        return false;
      }
    }
  }
  return true;
}

bool RenderTest::CornersAreBackground(const TImage& aImage) {
  const int right = aImage.Width - 1;
  const int bottom = aImage.Height - 1;
  return aImage.Pixel(0, 0) == kBackgroundPixel && aImage.Pixel(right, 0) == kBackgroundPixel &&
         aImage.Pixel(0, bottom) == kBackgroundPixel &&
         aImage.Pixel(right, bottom) == kBackgroundPixel;
}

void RenderTest::Keep(const TImage& aImage, const std::string& aName) {
  if (std::getenv("QM_RENDER_TEST_IMAGES") != nullptr) {
    WritePng(aImage, (std::filesystem::temp_directory_path() / (aName + ".png")).string());
  }
}

int Brightness(const TPixel& aPixel) {
  // The sum runs from 0 to 765 and leaves alpha out; the background comes to 120.
  return aPixel.r + aPixel.g + aPixel.b;
}

}  // namespace qm::render::testing
