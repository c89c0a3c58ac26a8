#pragma once

#include <string>

#include "mobiles/mobile_data.h"

namespace qm::scenegraph {
class TGLMaterialLibrary;
}

namespace qm::scene {

// What the scene frame takes from the data module: the mobiles' data, the folders of the
// backgrounds and the library that holds the faces of the selected skybox.
class TSceneData : public mobiles::TMobileData {
 public:
  // The folders, each with its trailing delimiter; they may raise when the data location
  // cannot be read.
  virtual std::string BgImagesDir() const = 0;
  virtual std::string SkyBoxesDir() const = 0;
  // The folder that holds the background image aFileName, or the skybox aName: the user's own
  // data folder where it has one of that name, else the installed one.
  virtual std::string BgImagesDirOf(const std::string& aFileName) const {
    static_cast<void>(aFileName);
    return BgImagesDir();
  }
  virtual std::string SkyBoxesDirOf(const std::string& aName) const {
    static_cast<void>(aName);
    return SkyBoxesDir();
  }
  virtual scenegraph::TGLMaterialLibrary& glMaterialsSkyBox() = 0;
  // The file of the design aName (compared without regard to case): the user's designs folder's
  // where it has one of that name, else the data folder's; "" where neither has one.
  virtual std::string MobileDesignFileName(const std::string& aName) const {
    static_cast<void>(aName);
    return "";
  }
};

}  // namespace qm::scene
