// Fuzz target: picture files as the skyboxes, background pictures and the logo are read.
//
// The bytes, written to a file, either load into a picture of 1 to 8192 pixels a side with
// four bytes a pixel, or are refused with EImageLoadError. Nothing else may happen.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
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
  try {
    const auto image = qm::scenegraph::LoadTextureImage(FileName());
    if (image == nullptr || image->Width < 1 || image->Height < 1 || image->Width > 8192 ||
        image->Height > 8192 ||
        image->Rgba.size() != static_cast<std::size_t>(image->Width) * image->Height * 4) {
      std::abort();
    }
  } catch (const qm::scenegraph::EImageLoadError&) {
  }
  return 0;
}
