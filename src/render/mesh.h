#pragma once

#include <cstdint>
#include <vector>

#include "base/vector3f.h"

namespace qm::render {

// A triangle mesh as the renderer draws it: one normal per vertex and the triangles as index
// triples, counter-clockwise seen from the side the normals point to.
struct TMesh {
  std::vector<TVector3f> Vertices;
  std::vector<TVector3f> Normals;
  std::vector<std::uint32_t> Indices;

  int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
};

}  // namespace qm::render
