#pragma once

#include "base/vector3f.h"
#include "scenegraph/matrix.h"
#include "scenegraph/scene_object.h"

namespace qm::scenegraph {

// A perspective frustum: the near plane's half-extents and the two planes' distances.
struct TFrustum {
  float left = 0, right = 0, bottom = 0, top = 0, znear = 0, zfar = 0;
};

// A point of the scene as a viewport of W x H pixels shows it: x and y in pixels from the
// lower left corner, depth from 0 (near plane) to 1 (far plane); inFront when the point lies
// before the camera.
struct TScreenPoint {
  TVector3f position;
  bool inFront = false;
};

// A camera: it sits at its absolute position and looks at its target object (along its own
// direction without one), its own up vector up.
//
// For a viewport of W x H pixels (M the larger), 96 pixels an inch, focal length f, scene
// scale s and near-plane bias b: near plane n = f * 2 * 96 / (25.4 * M) * b, far plane
// n + DepthOfView, right = b * W / (2 * M * s), top = b * H / (2 * M * s). A bigger viewport
// shows more of the scene, the scene scale cancels that, and the bias moves the near plane
// without changing the view.
class TGLCamera : public TGLBaseSceneObject {
 public:
  TGLBaseSceneObject* TargetObject = nullptr;
  float FocalLength = 50.0f;
  float DepthOfView = 100.0f;
  float NearPlaneBias = 1.0f;
  float SceneScale = 1.0f;

  // Scene coordinates to the camera's eye coordinates (looking along -z, y up).
  TMatrix4f ViewMatrix() const;
  TFrustum Frustum(int aWidth, int aHeight) const;
  // Eye coordinates to clip coordinates, as glFrustum makes them (for row vectors).
  TMatrix4f ProjectionMatrix(int aWidth, int aHeight) const;
  TScreenPoint WorldToScreen(const TVector3f& aPoint, int aWidth, int aHeight) const;
};

}  // namespace qm::scenegraph
