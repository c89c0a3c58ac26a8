#pragma once

// The pictures behind the mobile: the skyboxes' faces and the flat background images, each a
// pure function of its pixel position. Only operations that IEEE arithmetic rounds exactly go
// into a pixel (+, -, *, /, sqrt, floor, abs), so the same bytes come out whatever maths library
// the program is linked with.

#include <functional>
#include <string>
#include <vector>

namespace qm::environment {

struct TVec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct TRgb {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

// One face of a cube seen from its centre: forward (the face's centre), right and up.
struct TCubeFace {
  const char* Name;
  TVec3 Forward;
  TVec3 Right;
  TVec3 Up;
};

// The six faces in the order the renderer reads them, with the renderer's orientation.
const std::vector<TCubeFace>& CubeFaces();

// The direction of pixel column aColumn, row aRow (row 0 at the top) of an aSize x aSize face.
TVec3 FaceDirection(const TCubeFace& aFace, int aColumn, int aRow, int aSize);

// A skybox: the colour of the sky in every direction, one continuous function of the direction
// so that the faces meet without seams.
struct TSkyBox {
  std::string Name;
  std::function<TRgb(const TVec3& aDirection)> Colour;
};

std::vector<TSkyBox> SkyBoxes();

// A flat background image: the colour at (x, y), both from -1 to 1, y up.
struct TBackground {
  std::string Name;
  std::function<TRgb(double aX, double aY)> Colour;
};

std::vector<TBackground> Backgrounds();

// 8-bit RGB pixels, rows from the top, with a small triangular dither (seeded by aSeed) so that
// slow gradients do not break into bands.
struct TPixels {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Bytes;
};

TPixels RenderSkyFace(const TSkyBox& aSky, const TCubeFace& aFace, int aSize, unsigned aSeed);
TPixels RenderBackground(const TBackground& aBackground, int aSize, unsigned aSeed);

}  // namespace qm::environment
