#pragma once

#include "scenegraph/color_vector.h"
#include "scenegraph/scene_object.h"

namespace qm::scenegraph {

enum class TLightStyle { lsSpot, lsOmni, lsParallel };

// A light at its object's origin. Attenuation follows fixed-function lighting:
// 1 / (constant + linear * d + quadratic * d^2) at the distance d.
class TGLLightSource : public TGLBaseSceneObject {
 public:
  TLightStyle LightStyle = TLightStyle::lsOmni;
  TColorVector Ambient{0, 0, 0, 1};
  TColorVector Diffuse{1, 1, 1, 1};
  TColorVector Specular{1, 1, 1, 1};
  float ConstAttenuation = 1.0f;
  float LinearAttenuation = 0.0f;
  float QuadraticAttenuation = 0.0f;
  float SpotCutOff = 180.0f;
  bool Shining = true;
};

}  // namespace qm::scenegraph
