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
  // The most vertices, and the most normals or texture coordinates, that a file may hold, and
  // the most triangles its faces may make: some 50 times the finest wing of content/; at these
  // counts a mesh loads in a tenth of a second (docs/failure-paths.md). Meshes are scaled to
  // their part's size, so a file may use any unit; but no part of a mobile measures more than
  // kMaxCoordinate in any unit it could be written in (100 m in millimetres), while a damaged
  // digit or exponent lands far beyond it.
  static constexpr std::size_t kMaxVertices = 50000;
  static constexpr std::size_t kMaxTriangles = 100000;
  // The most corners of one face: the parser splits a polygon in a time that grows with the
  // square of its corners (a face of 40 000 corners takes 2 s).
  static constexpr std::size_t kMaxFaceCorners = 256;
  static constexpr int kMaxCoordinate = 100000;

  std::vector<TVector3f> Vertices;
  std::vector<TVector3f> Normals;  // one per vertex
  std::vector<std::uint32_t> Indices;

  // Replaces the mesh with the one in a Wavefront OBJ file (UTF-8 name). Faces with more
  // corners are split into triangles; corners without a normal get the smooth normal of their
  // vertex. Raises EMeshFileError, naming the file and the reason, when the file cannot be
  // read or is no regular file, is larger than kMaxFileBytes, is malformed, refers to a vertex
  // or normal it does not have, holds a number that is not a decimal one or a coordinate that
  // is not finite or lies beyond kMaxCoordinate, holds more than kMaxVertices vertices or
  // normals, more than kMaxTriangles triangles or a face of more than kMaxFaceCorners corners,
  // or holds no triangle; a reason that concerns
  // a line names it. The mesh is unchanged then.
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
