#pragma once

#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

// A sphere centred on the origin, its poles on the y axis.
class TGLSphere : public TGLCustomSceneObject {
 public:
  float Radius = 0.5f;
  int Slices = 16;
  int Stacks = 16;
};

}  // namespace qm::scenegraph
