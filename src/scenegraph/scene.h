#pragma once

#include "scenegraph/dummy_cube.h"

namespace qm::scenegraph {

// A scene: the tree of objects under its root.
class TGLScene {
 public:
  TGLBaseSceneObject& Objects() { return fObjects; }
  const TGLBaseSceneObject& Objects() const { return fObjects; }

  // Lets every object advance by aDeltaTime seconds, depth-first in children order.
  void Progress(double aDeltaTime) { Progress(fObjects, aDeltaTime); }

 private:
  static void Progress(TGLBaseSceneObject& aObject, double aDeltaTime) {
    aObject.DoProgress(aDeltaTime);
    for (int i = 0; i < aObject.Count(); ++i) {
      Progress(*aObject.Children(i), aDeltaTime);
    }
  }

  TGLDummyCube fObjects;
};

}  // namespace qm::scenegraph
