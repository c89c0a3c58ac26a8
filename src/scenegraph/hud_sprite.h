#pragma once

#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

// A rectangle drawn in screen space over or under the scene, by its place in the tree. Its
// position is its centre in pixels of the viewport (x from the left, y from the top); Width
// and Height are pixels. Its alpha channel is the alpha of its material's front diffuse colour.
class TGLHUDSprite : public TGLCustomSceneObject {
 public:
  float Width = 16.0f;
  float Height = 16.0f;

  float AlphaChannel() const { return Material.FrontProperties.Diffuse.a; }
  void SetAlphaChannel(float aAlpha) { Material.FrontProperties.Diffuse.a = aAlpha; }
};

}  // namespace qm::scenegraph
