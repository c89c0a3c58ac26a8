#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// A texture's picture held in memory: RGBA, 8 bits a channel, its top row first; or, for a
// picture that only the renderer needs, the bytes of its file, decoded when it is drawn (a
// sky box's face takes about 50 KiB so in place of 4 MiB, and a face never seen is never
// decoded).
struct TTextureImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // empty while the picture is held as Encoded
  std::string Encoded;             // a JPEG, PNG or BMP file's bytes; "" once decoded
  std::string FileName;            // the file, for messages ("" for a picture made in memory)
};

// The most pixels a side of a picture that is read: a sky box's face of this size shows a pixel
// of it for a pixel of a 4K screen, and the six of them load in 0.6 s and 500 MB where the
// shipped ones of 1024 take 0.1 s and 110 MB; at twice the size they take 1.7 GB, which a
// damaged header of a few bytes could ask for.
inline constexpr int kMaxImageSide = 4096;

// Reads a JPEG, PNG or BMP file (UTF-8 name, a regular file of at most 64 MiB) of at most
// kMaxImageSide pixels a side, and not shorter than its format can hold that many pixels in.
// Raises EImageLoadError naming the file and the reason.
std::shared_ptr<const TTextureImage> LoadTextureImage(const std::string& aFileName);

// Reads such a file and checks its header, but keeps it as it is: the pixels are decoded by
// PixelsOf when the picture is drawn. Raises EImageLoadError when the file cannot be read or
// is no picture of a kind and size LoadTextureImage takes.
std::shared_ptr<const TTextureImage> ReadTextureImage(const std::string& aFileName);

// Pixels decoded from a file's bytes, as the decoder made them, freed with the object.
struct TDecodedPixels {
  std::unique_ptr<std::uint8_t, void (*)(void*)> Data{nullptr, &std::free};
};

// The RGBA pixels of aImage, Width * Height * 4 bytes: its own, or decoded from its file's
// bytes and held by aDecoded (no copy of 4 MiB for a sky box's face). nullptr for a picture in
// memory with fewer pixels than its size. Raises EImageLoadError when the bytes do not decode
// to a picture of the size the header gave.
const std::uint8_t* PixelsOf(const TTextureImage& aImage, TDecodedPixels& aDecoded);

}  // namespace qm::scenegraph
