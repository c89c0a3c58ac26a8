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

EImageLoadError LoadError(const std::string& aFileName, const std::string& aReason) {
  return EImageLoadError(EndSentence("Cannot load the image \"" + aFileName + "\": " + aReason));
}

// The file's bytes, with the picture's size from its header.
TTextureImage ReadHeader(const std::string& aFileName) {
  std::string reason;
  std::optional<std::string> bytes = platform::ReadFileBytes(aFileName, kMaxFileBytes, reason);
  if (!bytes) {
    throw LoadError(aFileName, reason);
  }
  TTextureImage image;
  int channels = 0;
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                            static_cast<int>(bytes->size()), &image.Width, &image.Height,
                            &channels) == 0) {
    throw LoadError(aFileName,
                    "not a JPEG, PNG or BMP image (" + std::string(stbi_failure_reason()) + ")");
  }
  image.Encoded = std::move(*bytes);
  image.FileName = aFileName;
  return image;
}

// Decodes aEncoded into aPixels (RGBA), as large as the header said.
void Decode(const TTextureImage& aImage, std::vector<std::uint8_t>& aPixels) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(aImage.Encoded.data()),
                            static_cast<int>(aImage.Encoded.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    throw LoadError(aImage.FileName, stbi_failure_reason());
  }
  if (width < 1 || height < 1 || width != aImage.Width || height != aImage.Height) {
    // The reader takes some headers of no pixels at all; there is nothing to show.
    stbi_image_free(pixels);
    throw LoadError(aImage.FileName, "the picture has no pixels");
  }
  aPixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
}

}  // namespace

std::shared_ptr<const TTextureImage> LoadTextureImage(const std::string& aFileName) {
  auto image = std::make_shared<TTextureImage>(ReadHeader(aFileName));
  Decode(*image, image->Rgba);
  image->Encoded = std::string();
  return image;
}

std::shared_ptr<const TTextureImage> ReadTextureImage(const std::string& aFileName) {
  auto image = std::make_shared<TTextureImage>(ReadHeader(aFileName));
  if (image->Width < 1 || image->Height < 1) {
    throw LoadError(aFileName, "the picture has no pixels");
  }
  if (image->Width > STBI_MAX_DIMENSIONS || image->Height > STBI_MAX_DIMENSIONS) {
    throw LoadError(aFileName, "the picture is larger than " + std::to_string(STBI_MAX_DIMENSIONS) +
                                   " pixels a side");
  }
  return image;
}

const std::vector<std::uint8_t>& PixelsOf(const TTextureImage& aImage,
                                          std::vector<std::uint8_t>& aScratch) {
  if (!aImage.Rgba.empty() || aImage.Encoded.empty()) {
    return aImage.Rgba;
  }
  Decode(aImage, aScratch);
  return aScratch;
}

}  // namespace qm::scenegraph
