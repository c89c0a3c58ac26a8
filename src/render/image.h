#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/exception.h"

namespace qm::render {

// An image file that cannot be written.
class EImageWriteError : public Exception {
 public:
  explicit EImageWriteError(const std::string& aMessage)
      : Exception("EImageWriteError", aMessage) {}
};

// One pixel: red, green, blue and alpha, 0 to 255.
struct TPixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr bool operator==(const TPixel&) const = default;
};

// An RGBA image of 8 bits a channel, its top row first, rows packed without padding.
struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bytes;  // Width * Height * 4

  TImage() = default;
  // A transparent black image of that size (a negative size counts as 0).
  TImage(int aWidth, int aHeight);

  // The pixel in column aX of row aY, counting rows from the top.
  TPixel Pixel(int aX, int aY) const;
  void SetPixel(int aX, int aY, TPixel aPixel);
};

// Writes the image as a PNG file (UTF-8 name). Raises EImageWriteError, naming the file and
// the reason, when the image is empty or the file cannot be written.
void WritePng(const TImage& aImage, const std::string& aFileName);

}  // namespace qm::render
