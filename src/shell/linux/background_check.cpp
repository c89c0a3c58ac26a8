#include "shell/linux/background_check.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/strings.h"
#include "data/data_module.h"
#include "scene/mobile_frame.h"
#include "scenegraph/material_library.h"

namespace qm::shell {

namespace {

// "Dusk, Night and Serenity", sorted without regard to case; "none" for an empty list.
std::string NamesText(std::vector<std::string> aNames) {
  std::sort(aNames.begin(), aNames.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  });
  if (aNames.empty()) {
    return "none";
  }
  std::string text;
  for (size_t i = 0; i < aNames.size(); ++i) {
    if (i > 0) {
      text += i + 1 == aNames.size() ? " and " : ", ";
    }
    text += aNames[i];
  }
  return text;
}

// Where the user's own go, for a message: "; add your own to FOLDER"; "" without a folder.
std::string OwnFolderText(const std::string& aFolder) {
  return aFolder.empty() ? "" : "; add your own to " + aFolder;
}

// The installed name that aName spells, without regard to case; aDisplayNames, where given,
// are other spellings of the same entries. "" when none is.
std::string InstalledName(const std::string& aName, const std::vector<std::string>& aNames,
                          const std::vector<std::string>* aDisplayNames = nullptr) {
  for (size_t i = 0; i < aNames.size(); ++i) {
    if (aNames[i] == aName) {
      return aNames[i];
    }
  }
  for (size_t i = 0; i < aNames.size(); ++i) {
    if (SameText(aNames[i], aName) || (aDisplayNames != nullptr && i < aDisplayNames->size() &&
                                       SameText((*aDisplayNames)[i], aName))) {
      return aNames[i];
    }
  }
  return "";
}

// The first picture of the frame's skybox that could not be read; "" when every face was.
std::string UnreadSkyBoxFace(data::TdatMobile& aDataModule) {
  const scenegraph::TGLMaterialLibrary& library = aDataModule.glMaterialsSkyBox();
  for (int i = 0; i < library.Count(); ++i) {
    const scenegraph::TGLTexture& texture = library.Items(i).Material.Texture;
    if (!texture.Image) {
      return texture.ImageFileName;
    }
  }
  return "";
}

}  // namespace

void MatchBackground(data::TdatMobile& aDataModule, scene::TfraMobile& aFrame,
                     const std::function<void(const std::string&)>& aWarn) {
  const std::string skyBox = InstalledName(aFrame.SkyBox(), aDataModule.SkyBoxes());
  if (!skyBox.empty()) {
    aFrame.SetSkyBox(skyBox);
  }
  const std::string image = InstalledName(aFrame.BackgroundImage(), aDataModule.BgImageFileNames(),
                                          &aDataModule.BgImages());
  if (!image.empty()) {
    aFrame.SetBackgroundImage(image);
  }
  if (!aWarn) {
    return;
  }
  if (aFrame.EnvironmentStyle() == scene::esSkyBox) {
    if (skyBox.empty()) {
      aWarn("the skybox \"" + aFrame.SkyBox() + "\" is not installed, so the background stays " +
            "black; the skyboxes are " + NamesText(aDataModule.SkyBoxes()) + " (--sky-box NAME" +
            OwnFolderText(aDataModule.UserSkyBoxesDir()) + ").");
    } else if (const std::string face = UnreadSkyBoxFace(aDataModule); !face.empty()) {
      aWarn("the skybox \"" + skyBox + "\" has a face that is no picture it can read (\"" + face +
            "\"); that side stays black.");
    }
  } else if (aFrame.EnvironmentStyle() == scene::esBgImage) {
    if (image.empty()) {
      aWarn("the background image \"" + aFrame.BackgroundImage() +
            "\" is not installed; the background images are " +
            NamesText(aDataModule.BgImageFileNames()) + " (--background-image NAME" +
            OwnFolderText(aDataModule.UserBgImagesDir()) + ").");
    } else if (aFrame.glBgImage->Material.Texture.ImageFileName !=
               aDataModule.BgImagesDirOf(image) + image) {
      aWarn("the background image \"" + image + "\" is no picture it can read (\"" +
            aDataModule.BgImagesDirOf(image) + image + "\"), so it is not shown.");
    }
  }
}

}  // namespace qm::shell
