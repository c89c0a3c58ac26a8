#pragma once

#include "scenegraph/material.h"
#include "scenegraph/scene_object.h"

namespace qm::scenegraph {

// A scene object with a surface: it carries a material.
class TGLCustomSceneObject : public TGLBaseSceneObject {
 public:
  TGLMaterial Material;
};

}  // namespace qm::scenegraph
