#pragma once

#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

// A flat ring or disk in the x-y plane, facing +z.
class TGLDisk : public TGLCustomSceneObject {
 public:
  float InnerRadius = 0.0f;
  float OuterRadius = 0.5f;
  int Slices = 16;
  int Loops = 2;
};

}  // namespace qm::scenegraph
