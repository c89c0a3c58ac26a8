#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"

namespace qm::scenegraph {

// An image file that cannot be read or decoded.
class EImageLoadError : public Exception {
 public:
  explicit EImageLoadError(const std::string& aMessage) : Exception("EImageLoadError", aMessage) {}
};

// A texture's picture held in memory: RGBA, 8 bits a channel, its top row first.
struct TTextureImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;
};

// Reads a JPEG, PNG or BMP file (UTF-8 name) of at most 8192 pixels a side. Raises
// EImageLoadError naming the file and the reason.
std::shared_ptr<const TTextureImage> LoadTextureImage(const std::string& aFileName);

}  // namespace qm::scenegraph
