#pragma once

#include <cstdint>
#include <vector>

#include "base/vector3f.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

// A triangle mesh: vertices with normals and triangles as index triples.
class TGLFreeForm : public TGLCustomSceneObject {
 public:
  std::vector<TVector3f> Vertices;
  std::vector<TVector3f> Normals;  // one per vertex
  std::vector<std::uint32_t> Indices;

  // The smallest box around the vertices, in the object's own frame; zero for no vertices.
  void GetExtents(TVector3f& aMin, TVector3f& aMax) const;
};

}  // namespace qm::scenegraph
