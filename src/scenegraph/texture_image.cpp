#include "scenegraph/texture_image.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "base/strings.h"
#include "platform/file_system.h"

#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
// The reader's own limit only keeps its sizes within int: each header is read first and its
// size checked against kMaxImageSide (ReadHeader), so that the message names the limit, and
// only then is a picture decoded.
#define STBI_MAX_DIMENSIONS (1 << 24)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include "stb_image.h"

namespace qm::scenegraph {

namespace {

// 64 MiB, a size that still fits the int lengths stb_image takes.
constexpr std::size_t kMaxFileBytes = 64u << 20;

EImageLoadError LoadError(const std::string& aFileName, const std::string& aReason) {
  return EImageLoadError(EndSentence("Cannot load the image \"" + aFileName + "\": " + aReason));
}

// The fewest bytes in which a file of its kind can hold a picture of aPixels pixels: a JPEG
// codes each block of 8 x 8 pixels of its finest component in one bit at the least, a PNG's
// pixels take a bit each at the least before deflate, which packs at most 1032 bytes into one,
// and this reader's BMP holds its pixels uncompressed, a bit each at the least. A file shorter
// than that is cut short or damaged: decoded, it gives a picture mostly of nothing, as large
// as its header asks.
std::uint64_t FewestBytes(const std::string& aBytes, std::uint64_t aPixels) {
  if (aBytes.rfind("\xFF\xD8", 0) == 0) {
    return aPixels / 64 / 8;
  }
  if (aBytes.rfind("\x89PNG", 0) == 0) {
    return aPixels / 8 / 1032;
  }
  if (aBytes.rfind("BM", 0) == 0) {
    return aPixels / 8;
  }
  return 0;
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
  // The BMP reader gives a picture stored top row first a negative height, and decodes it as
  // tall as the height without its sign.
  if (image.Height < 0 && image.Height != std::numeric_limits<int>::min()) {
    image.Height = -image.Height;
  }
  if (image.Width < 1 || image.Height < 1) {
    throw LoadError(aFileName, "the picture has no pixels");
  }
  if (image.Width > kMaxImageSide || image.Height > kMaxImageSide) {
    throw LoadError(aFileName, "the picture is larger than " + std::to_string(kMaxImageSide) +
                                   " pixels a side, the most a picture may have");
  }
  const std::uint64_t fewest = FewestBytes(
      *bytes, static_cast<std::uint64_t>(image.Width) * static_cast<std::uint64_t>(image.Height));
  if (bytes->size() < fewest) {
    throw LoadError(aFileName, "the file holds " + std::to_string(bytes->size()) +
                                   " bytes, too few for a picture of " +
                                   std::to_string(image.Width) + " x " +
                                   std::to_string(image.Height) + " pixels (at least " +
                                   std::to_string(fewest) + "); it is cut short or damaged");
  }
  image.Encoded = std::move(*bytes);
  image.FileName = aFileName;
  return image;
}

// Decodes aImage.Encoded into RGBA pixels, as large as the header said.
TDecodedPixels Decode(const TTextureImage& aImage) {
  int width = 0;
  int height = 0;
  int channels = 0;
  TDecodedPixels decoded;
  // The 4 asks for RGBA whatever the file holds; channels receives the file's own count and is not
  // used. Data owns the buffer before the checks below, so a throw frees it.
  decoded.Data.reset(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(aImage.Encoded.data()),
                                           static_cast<int>(aImage.Encoded.size()), &width, &height,
                                           &channels, 4));
  if (!decoded.Data) {
    throw LoadError(aImage.FileName, stbi_failure_reason());
  }
  // Callers compute the buffer's length from the header's size, so the decoded size has to equal
  // it.
  if (width < 1 || height < 1 || width != aImage.Width || height != aImage.Height) {
    // The reader takes some headers of no pixels at all; there is nothing to show.
    throw LoadError(aImage.FileName, "the picture has no pixels");
  }
  return decoded;
}

}  // namespace

std::shared_ptr<const TTextureImage> LoadTextureImage(const std::string& aFileName) {
  auto image = std::make_shared<TTextureImage>(ReadHeader(aFileName));
  const TDecodedPixels decoded = Decode(*image);
  image->Rgba.assign(
      decoded.Data.get(),
      decoded.Data.get() + static_cast<std::size_t>(image->Width) * image->Height * 4);
  // Assigning a new string gives the memory back, where clear() could keep the capacity.
  image->Encoded = std::string();
  return image;
}

std::shared_ptr<const TTextureImage> ReadTextureImage(const std::string& aFileName) {
  return std::make_shared<TTextureImage>(ReadHeader(aFileName));
}

const std::uint8_t* PixelsOf(const TTextureImage& aImage, TDecodedPixels& aDecoded) {
  // With pixels present, or no file bytes to decode, the answer comes from Rgba: a 2x2 picture
  // needs 16 bytes, and with 12 the result is nullptr.
  if (!aImage.Rgba.empty() || aImage.Encoded.empty()) {
    const bool whole = aImage.Width > 0 && aImage.Height > 0 &&
                       aImage.Rgba.size() >= static_cast<std::size_t>(aImage.Width) *
                                                 static_cast<std::size_t>(aImage.Height) * 4;
    return whole ? aImage.Rgba.data() : nullptr;
  }
  // Decoded anew on each call and not stored in aImage; the pointer lasts only while aDecoded
  // keeps this buffer.
  aDecoded = Decode(aImage);
  return aDecoded.Data.get();
}

}  // namespace qm::scenegraph
