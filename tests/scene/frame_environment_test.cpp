// The frame's backgrounds: which files it reads for a skybox and an image, and what it does
// when they are missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "physics/ode.h"
#include "scene/mobile_frame.h"
#include "scenegraph/material_library.h"
#include "scenegraph/texture_image.h"
#include "support/temp_folder.h"
#include "support/test_mobile_data.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#include "support/test_paths.h"

namespace qm::scene {
namespace {

using qm::testing::TTempFolder;

// A small picture of one colour in the format its extension names.
void WriteImage(const std::string& aFile, unsigned char aRed, int aSize = 8) {
  // Three bytes for each pixel, rows without padding: the default size of 8 makes 192 bytes.
  std::vector<unsigned char> rgb(static_cast<size_t>(aSize * aSize * 3));
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = aRed;
    rgb[i + 1] = 100;
    rgb[i + 2] = 50;
  }
  // The name must contain a dot, since substr throws when rfind finds none. Extensions other than
  // .jpg and .png are written as a bitmap.
  const std::string extension = aFile.substr(aFile.rfind('.'));
  int written = 0;
  if (extension == ".jpg") {
    written = stbi_write_jpg(aFile.c_str(), aSize, aSize, 3, rgb.data(), 95);
  } else if (extension == ".png") {
    written = stbi_write_png(aFile.c_str(), aSize, aSize, 3, rgb.data(), aSize * 3);
  } else {
    written = stbi_write_bmp(aFile.c_str(), aSize, aSize, 3, rgb.data());
  }
  ASSERT_NE(written, 0) << aFile;
}

// Builds an environment folder on disk and points the mobile data at it before a test makes its
// frame. Tests write pictures there, set a skybox or an image on the frame, and then look at the
// skybox material library in data or at the frame's glBgImage.
class FrameEnvironmentTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture of the suite is constructed, so the library is loaded by
  // the time a frame is made.
  static void SetUpTestSuite() { physics::LoadODELibrary(qm::testing::OdeLibraryPath()); }

  FrameEnvironmentTest() {
    folder.MakeFolder("Environment/BgImages");
    folder.MakeFolder("Environment/SkyBoxes");
    data.environmentDir = folder.Path("Environment/");
  }
  std::string SkyBoxFile(const std::string& aSkyBox, const std::string& aFace) {
    return folder.Path("Environment/SkyBoxes/" + aSkyBox + "/" + aFace);
  }
  // The callback drops what the frame reports. A test that checks reports makes its own frame with
  // a callback that collects them.
  std::unique_ptr<TfraMobile> MakeFrame() {
    return std::make_unique<TfraMobile>(
        nullptr, data, [](const Exception&) {}, random);
  }
  // Returns a reference into the library, whose entries the next SetSkyBox may replace, so the
  // tests look a face up again after each call. A missing name records a failure and gives an
  // empty static material, which keeps the returned reference valid.
  const scenegraph::TGLMaterial& Face(const std::string& aName) {
    const auto* entry = data.glMaterialsSkyBox().LibMaterialByName(aName);
    if (entry == nullptr) {
      ADD_FAILURE() << "no face " << aName;
      static const scenegraph::TGLMaterial kNone;
      return kNone;
    }
    return entry->Material;
  }

  TTempFolder folder;
  qm::testing::TTestMobileData data;
  TRandomGenerator random{3};
};

TEST_F(FrameEnvironmentTest, SkyBoxFacesAreLookedUpAsJpegThenBitmapThenPng) {
  folder.MakeFolder("Environment/SkyBoxes/Clear");
  // The files overlap so that three faces settle the order: left has jpg and png, right has bmp
  // and png, and top has only png.
  WriteImage(SkyBoxFile("Clear", "left.png"), 10);
  WriteImage(SkyBoxFile("Clear", "left.jpg"), 20);
  WriteImage(SkyBoxFile("Clear", "right.bmp"), 30);
  WriteImage(SkyBoxFile("Clear", "right.png"), 40);
  WriteImage(SkyBoxFile("Clear", "top.png"), 50);
  const auto frame = MakeFrame();
  frame->SetSkyBox("Clear");

  ASSERT_EQ(data.glMaterialsSkyBox().Count(), 6) << "six additions, whatever is missing";
  const char* kOrder[] = {"left", "right", "top", "bottom", "front", "back"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(data.glMaterialsSkyBox().Items(i).Name, kOrder[i]);
  }
  EXPECT_EQ(Face("left").Texture.ImageFileName, SkyBoxFile("Clear", "left.jpg"));
  EXPECT_EQ(Face("right").Texture.ImageFileName, SkyBoxFile("Clear", "right.bmp"));
  EXPECT_EQ(Face("top").Texture.ImageFileName, SkyBoxFile("Clear", "top.png"));
  for (const char* face : {"left", "right", "top"}) {
    SCOPED_TRACE(face);
    ASSERT_TRUE(Face(face).Texture.Image != nullptr);
    EXPECT_EQ(Face(face).Texture.Image->Width, 8);
    EXPECT_FALSE(Face(face).Texture.Disabled);
    EXPECT_EQ(Face(face).MaterialOptions, static_cast<unsigned>(scenegraph::moNoLighting));
  }
  scenegraph::TDecodedPixels decoded;
  // JPEG changes colours slightly, hence the tolerance of 3, which still tells the red 20 of
  // left.jpg from the red 10 of left.png.
  EXPECT_NEAR(scenegraph::PixelsOf(*Face("left").Texture.Image, decoded)[0], 20, 3)
      << "the jpeg's picture";
  // No file at all: the png name, not tried, and no picture.
  EXPECT_EQ(Face("bottom").Texture.ImageFileName, SkyBoxFile("Clear", "bottom.png"));
  EXPECT_TRUE(Face("bottom").Texture.Image == nullptr);
  EXPECT_TRUE(Face("bottom").Texture.Disabled);
}

TEST_F(FrameEnvironmentTest, TheSameSkyBoxNameDoesNotLoadAgainAndAnotherReplacesTheFaces) {
  folder.MakeFolder("Environment/SkyBoxes/Clear");
  WriteImage(SkyBoxFile("Clear", "front.jpg"), 60);
  const auto frame = MakeFrame();
  frame->SetSkyBox("Clear");
  const auto* picture = Face("front").Texture.Image.get();
  ASSERT_TRUE(picture != nullptr);
  // The file changes while the skybox name stays, so a second load would bring in another picture.
  WriteImage(SkyBoxFile("Clear", "front.jpg"), 200);
  frame->SetSkyBox("Clear");
  EXPECT_EQ(Face("front").Texture.Image.get(), picture) << "not read again";
  frame->SetSkyBox("Missing");
  EXPECT_EQ(data.glMaterialsSkyBox().Count(), 6);
  EXPECT_TRUE(Face("front").Texture.Image == nullptr);
  // With Missing set in between, Clear counts as a new name again. The file is read anew and gives
  // the red 200 written above instead of the first 60.
  frame->SetSkyBox("Clear");
  scenegraph::TDecodedPixels decoded;
  EXPECT_NEAR(scenegraph::PixelsOf(*Face("front").Texture.Image, decoded)[0], 200, 3);
}

TEST_F(FrameEnvironmentTest, BackgroundImagesLoadByNameAndAFailureChangesNothing) {
  WriteImage(folder.Path("Environment/BgImages/Wall_Blue.png"), 90, 16);
  const auto frame = MakeFrame();
  // Bound once and read after each SetBackgroundImage, so the frame has to change this texture in
  // place.
  const scenegraph::TGLTexture& texture = frame->glBgImage->Material.Texture;
  EXPECT_TRUE(texture.Disabled) << "the default Wall_Grey.jpg is not in this folder";
  frame->SetBackgroundImage("Wall_Blue.png");
  ASSERT_TRUE(texture.Image != nullptr);
  EXPECT_EQ(texture.Image->Width, 16);
  EXPECT_FALSE(texture.Disabled);
  const auto* picture = texture.Image.get();
  frame->SetBackgroundImage("Nothing.jpg");
  // The name asked for is kept even though no picture came of it, so BackgroundImage can differ
  // from the picture the texture holds.
  EXPECT_EQ(frame->BackgroundImage(), "Nothing.jpg");
  EXPECT_EQ(texture.Image.get(), picture) << "the last picture stays";
}

// Files that are there under a picture's name but give no picture the reader takes.
struct TUnusablePicture {
  const char* name;
  void (*write)(const std::string& aFile);
  bool isFile = true;  // a folder is not taken for the face's file at all
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in write.
const TUnusablePicture kUnusablePictures[] = {
    {"text", [](const std::string& aFile) { std::ofstream(aFile) << "not a picture at all\n"; }},
    {"empty", [](const std::string& aFile) { std::ofstream{aFile}; }},
    {"wider than the most pixels a side",
     [](const std::string& aFile) {
       // One pixel over the limit in width and a single row high, so the file stays small and only
       // its width is out of range.
       constexpr int kWidth = scenegraph::kMaxImageSide + 1;
       const std::vector<unsigned char> row(kWidth * 3, 128);
       ASSERT_NE(stbi_write_png(aFile.c_str(), kWidth, 1, 3, row.data(), kWidth * 3), 0);
     }},
    {"over 64 MiB",
     [](const std::string& aFile) {
       // A real picture comes first and is then stretched to one byte over 64 MiB, so its
       // beginning is still that of a good file and the size alone rules it out.
       WriteImage(aFile, 70);
       std::filesystem::resize_file(aFile, (64u << 20) + 1);
     }},
    {"a folder", [](const std::string& aFile) { std::filesystem::create_directories(aFile); },
     false},
};

TEST_F(FrameEnvironmentTest, AFaceOrBackgroundThatIsNoUsablePictureIsLeftOutSilently) {
  std::vector<std::string> reports;
  // The callback holds a reference to reports, which is declared before the frame and so outlives
  // it.
  const auto frame = std::make_unique<TfraMobile>(
      nullptr, data, [&](const Exception& e) { reports.push_back(e.Report()); }, random);
  WriteImage(folder.Path("Environment/BgImages/Good.png"), 90, 16);
  frame->SetBackgroundImage("Good.png");
  const scenegraph::TGLTexture& background = frame->glBgImage->Material.Texture;
  const auto* picture = background.Image.get();
  ASSERT_TRUE(picture != nullptr);
  for (const auto& c : kUnusablePictures) {
    SCOPED_TRACE(c.name);
    // Each case gets a skybox name of its own, because setting the same name again would load
    // nothing.
    const std::string skyBox = std::string("Sky ") + c.name;
    folder.MakeFolder("Environment/SkyBoxes/" + skyBox);
    c.write(SkyBoxFile(skyBox, "front.jpg"));
    WriteImage(SkyBoxFile(skyBox, "back.jpg"), 30);
    frame->SetSkyBox(skyBox);
    ASSERT_EQ(data.glMaterialsSkyBox().Count(), 6);
    // An unusable file is still the one chosen, and the search does not go on to other extensions.
    // A folder called front.jpg is passed over, and with no bmp or png there either, the face ends
    // with the png name, like a face that has no file.
    EXPECT_EQ(Face("front").Texture.ImageFileName,
              SkyBoxFile(skyBox, c.isFile ? "front.jpg" : "front.png"));
    EXPECT_TRUE(Face("front").Texture.Image == nullptr);
    EXPECT_TRUE(Face("front").Texture.Disabled);
    ASSERT_TRUE(Face("back").Texture.Image != nullptr) << "the other faces are drawn";
    EXPECT_FALSE(Face("back").Texture.Disabled);

    const std::string name = std::string("Bad ") + c.name + ".jpg";
    c.write(folder.Path("Environment/BgImages/" + name));
    frame->SetBackgroundImage(name);
    EXPECT_EQ(frame->BackgroundImage(), name);
    EXPECT_EQ(background.Image.get(), picture) << "the last picture stays";
    EXPECT_FALSE(background.Disabled);
    // The texture keeps the file name that belongs to its picture, while BackgroundImage already
    // gives the new name.
    EXPECT_EQ(background.ImageFileName, folder.Path("Environment/BgImages/Good.png"));
  }
  // The streamed part is evaluated only when the check fails, so front is not called on an empty
  // vector.
  EXPECT_TRUE(reports.empty()) << reports.front();
}

// Style 7 is stored and returned as given, and hides both backgrounds as esMonochrome does.
TEST_F(FrameEnvironmentTest, TheStyleShowsTheSkyBoxTheImageOrNeither) {
  const auto frame = MakeFrame();
  struct {
    int style;
    bool skyBox, image;
  } const kCases[] = {{esSkyBox, true, false},
                      {esBgImage, false, true},
                      {esMonochrome, false, false},
                      {7, false, false}};
  for (const auto& c : kCases) {
    // No picture has been written for this test, so visibility must follow the style alone and not
    // depend on whether something was loaded.
    frame->SetEnvironmentStyle(c.style);
    EXPECT_EQ(frame->EnvironmentStyle(), c.style);
    EXPECT_EQ(frame->glSkyBox->Visible(), c.skyBox) << c.style;
    EXPECT_EQ(frame->glBgImage->Visible(), c.image) << c.style;
  }
}

}  // namespace
}  // namespace qm::scene
