#include "scenegraph/texture_image.h"

#include <optional>

#include "base/strings.h"
#include "platform/file_system.h"

#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include "stb_image.h"

namespace qm::scenegraph {

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;

}  // namespace

std::shared_ptr<const TTextureImage> LoadTextureImage(const std::string& aFileName) {
  auto fail = [&](const std::string& aReason) {
    return EImageLoadError(EndSentence("Cannot load the image \"" + aFileName + "\": " + aReason));
  };
  std::string reason;
  const std::optional<std::string> bytes =
      platform::ReadFileBytes(aFileName, kMaxFileBytes, reason);
  if (!bytes) {
    throw fail(reason);
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
  const int size = static_cast<int>(bytes->size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, size, &width, &height, &channels) == 0) {
    throw fail("not a JPEG, PNG or BMP image (" + std::string(stbi_failure_reason()) + ")");
  }
  stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    throw fail(stbi_failure_reason());
  }
  if (width < 1 || height < 1) {
    // The reader takes some headers of no pixels at all; there is nothing to show.
    stbi_image_free(pixels);
    throw fail("the picture has no pixels");
  }
  auto image = std::make_shared<TTextureImage>();
  image->Width = width;
  image->Height = height;
  image->Rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace qm::scenegraph
