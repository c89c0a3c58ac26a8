#pragma once

#include "scenegraph/dummy_cube.h"

namespace qm::scenegraph {

// A scene: the tree of objects under its root.
class TGLScene {
 public:
  TGLBaseSceneObject& Objects() { return fObjects; }
  const TGLBaseSceneObject& Objects() const { return fObjects; }

 private:
  TGLDummyCube fObjects;
};

}  // namespace qm::scenegraph
