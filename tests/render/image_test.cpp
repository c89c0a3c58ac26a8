/*
 * Checks the pixel buffer of TImage and the PNG files that WritePng makes from it. The files are
 * read back as raw bytes and compared at fixed offsets of the PNG layout, so no decoder is needed,
 * and the compressed pixels themselves are not compared. Failed writes must raise EImageWriteError
 * with the file's name in the message.
 */
#include "render/image.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace qm::render {
namespace {

// A file that cannot be opened gives an empty vector, so callers check the size before they index.
std::vector<unsigned char> ReadAll(const std::string& aFileName) {
  std::ifstream file(aFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each byte is widened before the shift; a byte of 0x80 or more would otherwise be shifted as a
// signed int. The caller makes sure that four bytes follow aAt.
std::uint32_t BigEndian32(const std::vector<unsigned char>& aBytes, size_t aAt) {
  return (std::uint32_t{aBytes[aAt]} << 24) | (std::uint32_t{aBytes[aAt + 1]} << 16) |
         (std::uint32_t{aBytes[aAt + 2]} << 8) | std::uint32_t{aBytes[aAt + 3]};
}

TEST(Image, HoldsRgbaPixelsTopRowFirst) {
  TImage image(3, 2);
  ASSERT_EQ(image.Bytes.size(), 3u * 2u * 4u);
  EXPECT_EQ(image.Pixel(2, 1), (TPixel{0, 0, 0, 0}));
  image.SetPixel(2, 1, {1, 2, 3, 4});
  image.SetPixel(0, 0, {9, 8, 7, 6});
  EXPECT_EQ(image.Pixel(2, 1), (TPixel{1, 2, 3, 4}));
  // Row 1, column 2: the last pixel.
  EXPECT_EQ(std::vector<std::uint8_t>(image.Bytes.end() - 4, image.Bytes.end()),
            (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<std::uint8_t>(image.Bytes.begin(), image.Bytes.begin() + 4),
            (std::vector<std::uint8_t>{9, 8, 7, 6}));
  // Each coordinate is checked by itself: in this 3 x 2 image (3, 0) would land on byte 12, inside
  // the buffer but at the start of the next row.
  for (const auto& [x, y] : {std::pair{3, 0}, std::pair{0, 2}, std::pair{-1, 0}}) {
    EXPECT_THROW(image.Pixel(x, y), std::out_of_range) << x << ", " << y;
  }
  // A negative width gives an empty image, not a huge size from a negative product.
  EXPECT_EQ(TImage(-4, 5).Bytes.size(), 0u);
}

TEST(Image, WritePngWritesAPngFileOfTheImagesSize) {
  const testing::TTempFolder folder;
  struct Case {
    int width, height;
    std::string name;
  };
  const Case cases[] = {{5, 3, "small.png"}, {1, 1, "one.png"}, {64, 17, "wide é.png"}};
  for (const Case& c : cases) {
    TImage image(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // The largest values are 63 * 3 = 189 and 16 * 5 = 80, so the casts to a byte lose
        // nothing.
        image.SetPixel(
            x, y, {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 5), 77, 255});
      }
    }
    const std::string path = folder.Path(c.name);
    WritePng(image, path);
    const std::vector<unsigned char> bytes = ReadAll(path);
    // The signature takes 8 bytes, the header chunk 25, an empty data chunk 12 and the end chunk
    // 12, which makes 57; a real image needs more. It is an ASSERT because the fixed offsets below
    // rely on the length.
    ASSERT_GT(bytes.size(), 57u) << c.name;
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin())) << c.name;
    // The first chunk is the header: width, height, 8 bits a channel, RGBA.
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR") << c.name;
    // The width follows the signature (8), the chunk's length (4) and its type (4), at offset 16.
    EXPECT_EQ(BigEndian32(bytes, 16), static_cast<std::uint32_t>(c.width)) << c.name;
    EXPECT_EQ(BigEndian32(bytes, 20), static_cast<std::uint32_t>(c.height)) << c.name;
    EXPECT_EQ(bytes[24], 8) << c.name;
    EXPECT_EQ(bytes[25], 6) << c.name;
    // The end chunk is a length, the type and a checksum of 4 bytes each, so its type starts 8
    // bytes before the end.
    EXPECT_EQ(std::string(bytes.end() - 8, bytes.end() - 4), "IEND") << c.name;
  }

  // Writing again replaces the file.
  const std::string path = folder.Path("small.png");
  // The loop left an image 5 pixels wide under this name, so a width of 2 proves the replacement.
  WritePng(TImage(2, 2), path);
  EXPECT_EQ(BigEndian32(ReadAll(path), 16), 2u);
}

TEST(Image, WritePngRaisesWhenTheFileCannotBeWritten) {
  const testing::TTempFolder folder;
  // The folder takes up the name that one of the cases then tries to write as a file.
  folder.MakeFolder("a folder.png");
  struct Case {
    std::string what;
    std::string fileName;
    TImage image;
  };
  const Case cases[] = {
      {"a folder that does not exist", folder.Path("missing/frame.png"), TImage(4, 4)},
      {"a name that is a folder", folder.Path("a folder.png"), TImage(4, 4)},
      {"an empty image", folder.Path("empty.png"), TImage()},
  };
  for (const Case& c : cases) {
    try {
      WritePng(c.image, c.fileName);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EImageWriteError& e) {
      EXPECT_EQ(e.ClassName(), "EImageWriteError") << c.what;
      // The message is compared up to the colon only; the reason after it is left open.
      EXPECT_NE(e.Message().find("Cannot write the image file \"" + c.fileName + "\": "),
                std::string::npos)
          << c.what << ": " << e.Message();
    }
  }
}

}  // namespace
}  // namespace qm::render
