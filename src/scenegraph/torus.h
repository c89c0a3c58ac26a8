#pragma once

#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

// A torus in the x-y plane around the z axis.
class TGLTorus : public TGLCustomSceneObject {
 public:
  float MajorRadius = 0.4f;
  float MinorRadius = 0.1f;
  int Rings = 25;
  int Sides = 15;
};

}  // namespace qm::scenegraph
