#pragma once

#include "scenegraph/scene_object.h"

namespace qm::scenegraph {

// An invisible frame that other objects hang under.
class TGLDummyCube : public TGLBaseSceneObject {
 public:
  float CubeSize = 1.0f;
};

}  // namespace qm::scenegraph
