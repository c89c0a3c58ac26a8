#pragma once

#include "scenegraph/color_vector.h"
#include "scenegraph/custom_scene_object.h"
#include "scenegraph/light_source.h"

namespace qm::scenegraph {

enum TShadowPlaneOption : unsigned {
  spoUseStencil = 1u << 0,
  spoScissor = 1u << 1,
  spoTransparent = 1u << 2,
  spoIgnoreZ = 1u << 3,
};

// A plane in its x-y plane, facing +z, Width along x and Height along y before scaling, on
// which the shadowing object's shadow from the shadowed light falls in ShadowColor. With
// spoTransparent the plane itself is not drawn, only the shadow.
class TGLShadowPlane : public TGLCustomSceneObject {
 public:
  float Width = 1.0f;
  float Height = 1.0f;
  TGLBaseSceneObject* ShadowingObject = nullptr;
  TGLLightSource* ShadowedLight = nullptr;
  TColorVector ShadowColor{0, 0, 0, 0.5f};
  unsigned ShadowOptions = spoUseStencil | spoScissor;
};

}  // namespace qm::scenegraph
