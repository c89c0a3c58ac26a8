#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/vector3f.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

// A mesh file that cannot be read or does not hold a usable mesh.
class EMeshFileError : public Exception {
 public:
  explicit EMeshFileError(const std::string& aMessage) : Exception("EMeshFileError", aMessage) {}
};

// A triangle mesh: vertices with normals and triangles as index triples.
class TGLFreeForm : public TGLCustomSceneObject {
 public:
  // Mesh files larger than this are refused.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  std::vector<TVector3f> Vertices;
  std::vector<TVector3f> Normals;  // one per vertex
  std::vector<std::uint32_t> Indices;

  // Replaces the mesh with the one in a Wavefront OBJ file (UTF-8 name). Faces with more
  // corners are split into triangles; corners without a normal get the smooth normal of their
  // vertex. Raises EMeshFileError, naming the file and the reason, when the file cannot be
  // read, is larger than kMaxFileBytes, is malformed, refers to a vertex or normal it does
  // not have, holds a coordinate that is not a finite number, or holds no triangle. The mesh
  // is unchanged then.
  void LoadFromFile(const std::string& aFileName);
  // The same for the text of an OBJ file; the message gives only the reason.
  void LoadFromOBJText(const std::string& aText);

  // The smallest box around the vertices, in the object's own frame; zero for no vertices.
  void GetExtents(TVector3f& aMin, TVector3f& aMax) const;

  // Sets the scale so that the mesh's extents measure aSize, whatever the file's units. An
  // axis along which the mesh is flat keeps the scale 1.
  void ScaleToSize(const TVector3f& aSize);
};

}  // namespace qm::scenegraph
