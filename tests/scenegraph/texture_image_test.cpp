#include "scenegraph/texture_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_folder.h"
#include "support/test_special_files.h"

namespace qm::scenegraph {
namespace {

using qm::testing::TTempFolder;

void PutLittleEndian(std::string& aBytes, size_t aAt, std::uint32_t aValue) {
  for (int i = 0; i < 4; ++i) {
    aBytes[aAt + i] = static_cast<char>((aValue >> (8 * i)) & 0xFF);
  }
}

// A bitmap of 24 bits a pixel, its rows of grey (a negative height: the top row first); with
// aWithPixels false, the header alone.
std::string Bitmap(int aWidth, int aHeight, bool aWithPixels = true) {
  const size_t row = (static_cast<size_t>(aWidth) * 3 + 3) & ~size_t{3};
  const size_t rows = static_cast<size_t>(aHeight < 0 ? -aHeight : aHeight);
  std::string bytes(54, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittleEndian(bytes, 2, static_cast<std::uint32_t>(54 + row * rows));
  PutLittleEndian(bytes, 10, 54);
  PutLittleEndian(bytes, 14, 40);
  PutLittleEndian(bytes, 18, static_cast<std::uint32_t>(aWidth));
  PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(aHeight));
  bytes[26] = 1;
  bytes[28] = 24;
  if (aWithPixels) {
    bytes.append(row * rows, '\x80');
  }
  return bytes;
}

// The start of a JPEG file up to its frame header, which gives its size: three components,
// the first sampled twice as finely.
std::string JpegSaying(int aWidth, int aHeight) {
  std::string bytes("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
  for (const int value : {aHeight, aWidth}) {
    bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
  }
  return bytes + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
}

TEST(TextureImageTest, OnlyRegularFilesOfPicturesWithinTheLimitAreRead) {
  TTempFolder folder;
  const std::string limit = std::to_string(kMaxImageSide) + " pixels a side";
  for (const auto read : {&LoadTextureImage, &ReadTextureImage}) {
    // Nothing comes out of it: the read may not wait. (A pipe of Windows takes one reader.)
    const qm::testing::TFifo fifo(folder);
    struct {
      std::string file;
      std::string reason;  // "" for a picture that is read
    } const kCases[] = {
        {folder.Write("widest.bmp", Bitmap(kMaxImageSide, 1)), ""},
        {folder.Write("wider.bmp", Bitmap(kMaxImageSide + 1, 1)), limit},
        // Stored top row first: the height is negative.
        {folder.Write("top-down.bmp", Bitmap(kMaxImageSide, -1)), ""},
        {folder.Write("tall-top-down.bmp", Bitmap(1, -(kMaxImageSide + 1), false)), limit},
        {folder.Write("taller.bmp", Bitmap(1, kMaxImageSide + 1, false)), limit},
        // A header of a few bytes that asks for 256 MiB of pixels.
        {folder.Write("huge.jpg", JpegSaying(8192, 8192)), limit},
        {folder.Write("taller.jpg", JpegSaying(16, kMaxImageSide + 1)), limit},
        {folder.Write("wider.jpg", JpegSaying(kMaxImageSide + 1, 4)), limit},
        // Headers of pictures that the rest of the file is far too short for.
        {folder.Write("cut.bmp", Bitmap(kMaxImageSide, 64).substr(0, 54 + 4096)),
         "too few for a picture of 4096 x 64 pixels"},
        {folder.Write("cut.jpg", JpegSaying(kMaxImageSide, kMaxImageSide)),
         "too few for a picture of 4096 x 4096 pixels (at least 32768)"},
        {fifo.Name(), "it is not a regular file but a "},
        {qm::testing::NullDeviceName(), "it is not a regular file but a device"},
        {folder.Name(), ""},  // the system's reason; refused all the same below
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.file);
      const bool readable = c.reason.empty() && c.file != folder.Name();
      try {
        const auto image = read(c.file);
        EXPECT_TRUE(readable);
        EXPECT_EQ(image->Width, kMaxImageSide);
      } catch (const EImageLoadError& e) {
        EXPECT_FALSE(readable) << e.Message();
        EXPECT_EQ(e.Message().rfind("Cannot load the image \"" + c.file + "\": ", 0), 0u)
            << e.Message();
        EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
      }
    }
  }
}

}  // namespace
}  // namespace qm::scenegraph
