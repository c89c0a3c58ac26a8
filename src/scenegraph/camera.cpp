/*
 * Turns the camera's place in the scene and its lens settings into matrices, and uses them to find
 * where a scene point lands in the viewport. WorldToScreen applies ViewMatrix first, then the
 * projection that ProjectionMatrix builds from Frustum. The matrices map row vectors, so the
 * view's translation sits in row 3.
 */
#include "scenegraph/camera.h"

#include <algorithm>

namespace qm::scenegraph {

TMatrix4f TGLCamera::ViewMatrix() const {
  const TMatrix4f absolute = AbsoluteMatrix();
  const TVector3f eye = absolute.Row(3);
  const TVector3f target = TargetObject != nullptr ? TargetObject->AbsolutePosition()
                                                   : eye + Normalized(absolute.Row(2));
  TVector3f forward = Normalized(target - eye);
  TVector3f up = Normalized(absolute.Row(1));
  TVector3f right = Normalized(Cross(forward, up));
  // When the camera looks straight along its up vector the cross product vanishes, so the z axis
  // takes the place of up.
  if (Length(right) == 0.0f) {
    right = Normalized(Cross(forward, TVector3f{0, 0, 1}));
  }
  // Recomputed because the camera's own up need not be perpendicular to the direction toward the
  // target.
  up = Cross(right, forward);
  // The rows of the camera's frame in scene coordinates are right, up and -forward; the view
  // maps the scene into that frame.
  TMatrix4f view;
  const float rows[3][3] = {
      {right.x, up.x, -forward.x}, {right.y, up.y, -forward.y}, {right.z, up.z, -forward.z}};
  for (int i = 0; i < 3; ++i) {
    view.m[i][0] = rows[i][0];
    view.m[i][1] = rows[i][1];
    view.m[i][2] = rows[i][2];
    view.m[i][3] = 0;
  }
  // These terms move the eye to the origin; the third is positive because its axis is -forward.
  view.m[3][0] = -Dot(right, eye);
  view.m[3][1] = -Dot(up, eye);
  view.m[3][2] = Dot(forward, eye);
  view.m[3][3] = 1;
  return view;
}

TFrustum TGLCamera::Frustum(int aWidth, int aHeight) const {
  // At least one pixel, since the larger side is a divisor below.
  const float w = static_cast<float>(std::max(aWidth, 1));
  const float h = static_cast<float>(std::max(aHeight, 1));
  const float m = std::max(w, h);
  TFrustum f;
  // With the default settings and 800 x 600 pixels, znear = 9600 / 20320 = 0.472, right = 0.5 and
  // top = 0.375. The bias multiplies all three, so the viewing angle stays the same.
  f.znear = FocalLength * 2 * 96 / (25.4f * m) * NearPlaneBias;
  f.zfar = f.znear + DepthOfView;
  f.right = NearPlaneBias * w / (2 * m * SceneScale);
  f.left = -f.right;
  f.top = NearPlaneBias * h / (2 * m * SceneScale);
  f.bottom = -f.top;
  return f;
}

TMatrix4f TGLCamera::ProjectionMatrix(int aWidth, int aHeight) const {
  const TFrustum f = Frustum(aWidth, aHeight);
  TMatrix4f p;
  p.m[0][0] = 2 * f.znear / (f.right - f.left);
  p.m[1][1] = 2 * f.znear / (f.top - f.bottom);
  p.m[2][0] = (f.right + f.left) / (f.right - f.left);
  p.m[2][1] = (f.top + f.bottom) / (f.top - f.bottom);
  p.m[2][2] = -(f.zfar + f.znear) / (f.zfar - f.znear);
  p.m[2][3] = -1;
  p.m[3][2] = -2 * f.zfar * f.znear / (f.zfar - f.znear);
  // A new matrix starts as identity, so this 1 must be cleared; w is then -z of the eye point,
  // which makes distant things smaller.
  p.m[3][3] = 0;
  return p;
}

TScreenPoint TGLCamera::WorldToScreen(const TVector3f& aPoint, int aWidth, int aHeight) const {
  const TVector3f eye = ViewMatrix().TransformPoint(aPoint);
  const TMatrix4f p = ProjectionMatrix(aWidth, aHeight);
  float clip[4];
  for (int c = 0; c < 4; ++c) {
    clip[c] = eye.x * p.m[0][c] + eye.y * p.m[1][c] + eye.z * p.m[2][c] + p.m[3][c];
  }
  TScreenPoint result;
  result.inFront = eye.z < 0;
  // A point in the camera's own plane has w = 0; the tiny divisor keeps the result defined, and
  // inFront is already false there.
  const float w = clip[3] != 0 ? clip[3] : 1e-30f;
  result.position = {(clip[0] / w + 1) / 2 * static_cast<float>(aWidth),
                     (clip[1] / w + 1) / 2 * static_cast<float>(aHeight), (clip[2] / w + 1) / 2};
  return result;
}

}  // namespace qm::scenegraph
