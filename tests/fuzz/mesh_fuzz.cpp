// Fuzz target: Wavefront OBJ text as a mesh file holds it.
//
// A text either loads into a mesh whose every index names one of its vertices, with a unit
// normal (or none, for a degenerate corner) per vertex and finite coordinates, or it is
// refused with EMeshFileError. Nothing else may happen.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenegraph/free_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  using qm::scenegraph::TGLFreeForm;
  const std::string text(reinterpret_cast<const char*>(aData), aSize);
  TGLFreeForm mesh;
  try {
    mesh.LoadFromOBJText(text);
  } catch (const qm::scenegraph::EMeshFileError&) {
    return 0;
  }
  if (mesh.Indices.empty() || mesh.Indices.size() % 3 != 0 ||
      mesh.Normals.size() != mesh.Vertices.size()) {
    std::abort();
  }
  for (const std::uint32_t index : mesh.Indices) {
    if (index >= mesh.Vertices.size()) {
      std::abort();
    }
  }
  for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
    const qm::TVector3f& p = mesh.Vertices[v];
    const float length = Length(mesh.Normals[v]);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
        !(length == 0.0f || std::abs(length - 1.0f) < 1e-3f)) {
      std::abort();
    }
  }
  return 0;
}
