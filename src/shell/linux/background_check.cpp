#include "shell/linux/background_check.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/strings.h"
#include "data/data_module.h"
#include "platform/file_system.h"
#include "scene/mobile_frame.h"
#include "scenegraph/material_library.h"
#include "shell/linux/names_text.h"

namespace qm::shell {

namespace {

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

// The faces of the frame's skybox that show no picture, by what stands in the way.
struct TSkyBoxTrouble {
  std::vector<std::string> missingFaces;  // no file by any of the names looked for
  std::vector<std::string> namesLookedFor;
  std::vector<std::string> unreadFiles;  // there, but no picture it can read
  std::string folder;                    // the skybox's folder, with its trailing delimiter
  std::string lookupProblem;             // why the folder cannot be looked in; "" when it can
};

TSkyBoxTrouble SkyBoxTrouble(data::TdatMobile& aDataModule) {
  TSkyBoxTrouble trouble;
  const scenegraph::TGLMaterialLibrary& library = aDataModule.glMaterialsSkyBox();
  for (int i = 0; i < library.Count(); ++i) {
    const std::string& face = library.Items(i).Name;
    const scenegraph::TGLTexture& texture = library.Items(i).Material.Texture;
    if (texture.Image) {
      continue;
    }
    const std::string& file = texture.ImageFileName;
    if (platform::FileExists(file)) {
      trouble.unreadFiles.push_back("\"" + file + "\"");
      continue;
    }
    trouble.folder = file.substr(0, file.find_last_of(platform::PathDelimiter()) + 1);
    if (const std::string problem = platform::FileLookupProblem(file); !problem.empty()) {
      trouble.lookupProblem = problem;
      continue;
    }
    trouble.missingFaces.push_back(face);
    for (const char* extension : scene::TfraMobile::kSkyBoxFaceExtensions) {
      trouble.namesLookedFor.push_back(face + extension);
    }
  }
  return trouble;
}

// What the user is told of a skybox whose faces show no picture, a line for each kind of
// trouble; none when every face shows its picture.
std::vector<std::string> SkyBoxTroubleText(const std::string& aSkyBox,
                                           const TSkyBoxTrouble& aTrouble) {
  std::vector<std::string> lines;
  const std::string skyBox = "the skybox \"" + aSkyBox + "\"";
  if (!aTrouble.lookupProblem.empty()) {
    lines.push_back(skyBox + " cannot be read: its folder \"" + aTrouble.folder +
                    "\" cannot be looked in (" + aTrouble.lookupProblem +
                    "), so its sides stay black.");
  }
  if (const size_t n = aTrouble.missingFaces.size(); n > 0) {
    lines.push_back(skyBox + " is missing the picture" + (n > 1 ? "s" : "") + " of its " +
                    ListText(aTrouble.missingFaces) + " face" + (n > 1 ? "s" : "") +
                    ": there is no " + ListText(aTrouble.namesLookedFor, " or ") + " in \"" +
                    aTrouble.folder + "\"; " + (n > 1 ? "those sides stay" : "that side stays") +
                    " black.");
  }
  if (const size_t n = aTrouble.unreadFiles.size(); n > 0) {
    lines.push_back(skyBox +
                    (n > 1 ? " has faces that are no pictures" : " has a face that is no picture") +
                    " it can read (" + ListText(aTrouble.unreadFiles) + "); " +
                    (n > 1 ? "those sides stay" : "that side stays") + " black.");
  }
  return lines;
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
    } else {
      for (const std::string& line : SkyBoxTroubleText(skyBox, SkyBoxTrouble(aDataModule))) {
        aWarn(line);
      }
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
