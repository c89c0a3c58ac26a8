// Fuzz target: picture files as the skyboxes, background pictures and the logo are read.
//
// The bytes, written to a file, either load into a picture of 1 to kMaxImageSide pixels a side
// with four bytes a pixel, or are refused with EImageLoadError. Nothing else may happen. Kept as
// the file's bytes and decoded when drawn, they give the same pixels or a refusal.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "scenegraph/texture_image.h"

namespace {

const std::string& FileName() {
  static const std::string name = [] {
    char pattern[] = "/tmp/quillmar-image-fuzz-XXXXXX";
    const int file = mkstemp(pattern);
    if (file < 0) {
      std::abort();
    }
    close(file);
    return std::string(pattern);
  }();
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  {
    std::ofstream file(FileName(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
  }
  std::shared_ptr<const qm::scenegraph::TTextureImage> image;
  try {
    image = qm::scenegraph::LoadTextureImage(FileName());
    if (image == nullptr || image->Width < 1 || image->Height < 1 ||
        image->Width > qm::scenegraph::kMaxImageSide ||
        image->Height > qm::scenegraph::kMaxImageSide ||
        image->Rgba.size() != static_cast<std::size_t>(image->Width) * image->Height * 4) {
      std::abort();
    }
  } catch (const qm::scenegraph::EImageLoadError&) {
  }
  // Kept as the file's bytes and decoded when drawn: the same picture, pixel for pixel, or
  // refused, at the read or at the decoding. (A decoder that leaves pixels it never wrote
  // gives other ones each time; valgrind's replay of the corpus sees every such read.)
  try {
    const auto kept = qm::scenegraph::ReadTextureImage(FileName());
    qm::scenegraph::TDecodedPixels decoded;
    const std::uint8_t* pixels = qm::scenegraph::PixelsOf(*kept, decoded);
    if (image == nullptr || pixels == nullptr || kept->Width != image->Width ||
        kept->Height != image->Height ||
        !std::equal(image->Rgba.begin(), image->Rgba.end(), pixels)) {
      std::abort();
    }
  } catch (const qm::scenegraph::EImageLoadError&) {
    if (image != nullptr) {
      std::abort();
    }
  }
  return 0;
}
