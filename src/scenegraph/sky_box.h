#pragma once

#include <string>

#include "scenegraph/scene_object.h"

namespace qm::scenegraph {

class TGLMaterialLibrary;

// A box of six faces around the camera, drawn first and always at infinity: each face shows
// the library material of its name.
class TGLSkyBox : public TGLBaseSceneObject {
 public:
  const TGLMaterialLibrary* MaterialLibrary = nullptr;
  std::string MatNameLeft;
  std::string MatNameRight;
  std::string MatNameTop;
  std::string MatNameBottom;
  std::string MatNameFront;
  std::string MatNameBack;
};

}  // namespace qm::scenegraph
