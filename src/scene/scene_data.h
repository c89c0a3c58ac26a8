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
  virtual scenegraph::TGLMaterialLibrary& glMaterialsSkyBox() = 0;
};

}  // namespace qm::scene
