#pragma once

#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

// A cone on the y axis, centred: its base at y = -Height/2, its apex at +Height/2.
class TGLCone : public TGLCustomSceneObject {
 public:
  float BottomRadius = 0.5f;
  float Height = 1.0f;
  int Slices = 16;
  int Stacks = 8;
};

}  // namespace qm::scenegraph
