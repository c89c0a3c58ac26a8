/*
 * Keeps RGBA pixels in one packed byte vector, reached through a bounds-checked offset, and writes
 * them as PNG. The encoding is finished in memory before the file is opened, so a failure to
 * encode leaves an existing file untouched.
 */
#include "render/image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/strings.h"

#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

namespace qm::render {

namespace {

// In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
size_t Offset(const TImage& aImage, int aX, int aY) {
  if (aX < 0 || aY < 0 || aX >= aImage.Width || aY >= aImage.Height) {
    throw std::out_of_range("pixel (" + std::to_string(aX) + ", " + std::to_string(aY) +
                            ") lies outside the image");
  }
  return (static_cast<size_t>(aY) * static_cast<size_t>(aImage.Width) + static_cast<size_t>(aX)) *
         4;
}

// The encoder's output callback: aContext is the vector, and appending keeps the pieces in order
// however many arrive.
void AppendBytes(void* aContext, void* aData, int aSize) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(aContext);
  const auto* data = static_cast<const unsigned char*>(aData);
  bytes->insert(bytes->end(), data, data + aSize);
}

}  // namespace

// Bytes is sized from the clamped members, which are declared before it and so initialised first:
// -5 x 4 gives no bytes.
TImage::TImage(int aWidth, int aHeight)
    : Width(std::max(aWidth, 0)),
      Height(std::max(aHeight, 0)),
      Bytes(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4, 0) {}

TPixel TImage::Pixel(int aX, int aY) const {
  const size_t at = Offset(*this, aX, aY);
  return {Bytes[at], Bytes[at + 1], Bytes[at + 2], Bytes[at + 3]};
}

void TImage::SetPixel(int aX, int aY, TPixel aPixel) {
  const size_t at = Offset(*this, aX, aY);
  Bytes[at] = aPixel.r;
  Bytes[at + 1] = aPixel.g;
  Bytes[at + 2] = aPixel.b;
  Bytes[at + 3] = aPixel.a;
}

void WritePng(const TImage& aImage, const std::string& aFileName) {
  // Throws on each call, so the code after a failed check is not reached.
  const auto fail = [&aFileName](const std::string& aReason) {
    throw EImageWriteError(
        EndSentence("Cannot write the image file \"" + aFileName + "\": " + aReason));
  };
  // The members are public and can disagree; the encoder would read past the end of a vector that
  // is too short.
  if (aImage.Width <= 0 || aImage.Height <= 0 ||
      aImage.Bytes.size() !=
          static_cast<size_t>(aImage.Width) * static_cast<size_t>(aImage.Height) * 4) {
    fail("the image is empty or its bytes do not match its size");
  }
  std::vector<unsigned char> png;
  if (stbi_write_png_to_func(AppendBytes, &png, aImage.Width, aImage.Height, 4, aImage.Bytes.data(),
                             aImage.Width * 4) == 0) {
    fail("the image cannot be encoded");
  }
  // The name is UTF-8; the path carries it to the system's own encoding.
  const std::filesystem::path path(
      std::u8string(reinterpret_cast<const char8_t*>(aFileName.data()), aFileName.size()));
  // Cleared so that an older error is not given as the reason; a stream may fail without setting
  // it.
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    fail(errno != 0 ? std::strerror(errno) : "the file cannot be created");
  }
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffer, so a full disk may show only now; hence the check comes after it.
  file.close();
  if (!file) {
    fail(errno != 0 ? std::strerror(errno) : "the file cannot be written");
  }
}

}  // namespace qm::render
