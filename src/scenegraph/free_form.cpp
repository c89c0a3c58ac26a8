#include "scenegraph/free_form.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "base/strings.h"
#include "platform/file_system.h"
#include "tiny_obj_loader.h"

namespace qm::scenegraph {

namespace {

// Normals are found and scaled to length 1 in double precision: there the products of any two
// coordinates a float holds, and their sums over every face of a file, stay finite and above
// zero, where in float large coordinates give infinite normals and tiny ones lose their
// direction. A normal of no length (a face of no area) stays zero.
struct TNormal {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The normal of a face with the area of the face as its length.
TNormal FaceNormal(const TVector3f& aFirst, const TVector3f& aSecond, const TVector3f& aThird) {
  const double ux = static_cast<double>(aSecond.x) - aFirst.x;
  const double uy = static_cast<double>(aSecond.y) - aFirst.y;
  const double uz = static_cast<double>(aSecond.z) - aFirst.z;
  const double vx = static_cast<double>(aThird.x) - aFirst.x;
  const double vy = static_cast<double>(aThird.y) - aFirst.y;
  const double vz = static_cast<double>(aThird.z) - aFirst.z;
  return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

TVector3f UnitNormal(const TNormal& aNormal) {
  const double length =
      std::sqrt(aNormal.x * aNormal.x + aNormal.y * aNormal.y + aNormal.z * aNormal.z);
  if (!(length > 0.0)) {
    return {0, 0, 0};
  }
  return {static_cast<float>(aNormal.x / length), static_cast<float>(aNormal.y / length),
          static_cast<float>(aNormal.z / length)};
}

TVector3f ReadTriple(const std::vector<tinyobj::real_t>& aValues, int aIndex) {
  const auto at = static_cast<size_t>(aIndex) * 3;
  return {static_cast<float>(aValues[at]), static_cast<float>(aValues[at + 1]),
          static_cast<float>(aValues[at + 2])};
}

// Whether aText is a decimal number as the parser reads them: a sign, digits with or without a
// decimal point, an exponent. The parser reads anything else ("nan", "inf", "1,5", "0x10") as
// 0 or as the number it starts with, so such a text is refused before it gets there.
bool IsDecimalNumber(std::string_view aText) {
  size_t at = 0;
  const auto digits = [&] {
    const size_t from = at;
    while (at < aText.size() && aText[at] >= '0' && aText[at] <= '9') {
      ++at;
    }
    return at - from;
  };
  if (at < aText.size() && (aText[at] == '+' || aText[at] == '-')) {
    ++at;
  }
  size_t mantissa = digits();
  if (at < aText.size() && aText[at] == '.') {
    ++at;
    mantissa += digits();
  }
  if (mantissa == 0) {
    return false;
  }
  if (at < aText.size() && (aText[at] == 'e' || aText[at] == 'E')) {
    ++at;
    if (at < aText.size() && (aText[at] == '+' || aText[at] == '-')) {
      ++at;
    }
    if (digits() == 0) {
      return false;
    }
  }
  return at == aText.size();
}

// The statements of a mesh file that reach the parser, with the file's line of each vertex
// and normal, for the messages about their coordinates.
struct TMeshStatements {
  std::string text;
  std::vector<std::uint32_t> vertexLines;
  std::vector<std::uint32_t> normalLines;
};

// Only the statements that a mesh of ours is made of reach the parser: vertices, normals,
// texture coordinates and faces. Everything else (materials, groups, lines, points, vertex
// weights and the like) is left out, so that no other part of the parser sees outside input.
// A line ends where the parser's lines end, at a line feed, a carriage return or both, so that
// no statement hides behind a carriage return in a kept line. A line left out stays as an
// empty one, so that the parser's errors give the line number of the file.
//
// On the way, what the parser would take silently is refused with the line it is on: a number
// of a vertex, normal or texture coordinate that is no decimal number, a vertex or normal of
// fewer than three, more vertices, normals, texture coordinates or triangles than a mesh may
// have, and a face of more corners than one may have, before the parser makes room for them.
TMeshStatements MeshStatements(const std::string& aText) {
  TMeshStatements kept;
  kept.text.reserve(aText.size());
  size_t textureCoordinates = 0;
  size_t triangles = 0;
  std::uint32_t line = 0;
  size_t start = 0;
  while (start < aText.size()) {
    ++line;
    size_t end = aText.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      end = aText.size();
    }
    // The words of the line, up to the first blank after each.
    std::string_view words[8];
    size_t count = 0;
    size_t wordCount = 0;  // all of them, also beyond the eighth
    for (size_t at = start; at < end;) {
      at = std::min(aText.find_first_not_of(" \t", at), end);
      if (at == end) {
        break;
      }
      size_t wordEnd = at;
      while (wordEnd < end && aText[wordEnd] != ' ' && aText[wordEnd] != '\t') {
        ++wordEnd;
      }
      if (count < std::size(words)) {
        words[count++] = std::string_view(aText.data() + at, wordEnd - at);
      }
      ++wordCount;
      at = wordEnd;
    }
    const std::string_view keyword = count > 0 ? words[0] : std::string_view();
    const std::string where = " (line " + std::to_string(line) + ")";
    if (keyword == "v" || keyword == "vn" || keyword == "vt") {
      for (size_t w = 1; w < count; ++w) {
        if (!IsDecimalNumber(words[w])) {
          throw EMeshFileError("\"" + std::string(words[w]) + "\" is not a number" + where);
        }
      }
      if (keyword != "vt" && wordCount < 4) {
        throw EMeshFileError("a vertex or normal needs three coordinates" + where);
      }
      std::vector<std::uint32_t>* lines = keyword == "v"    ? &kept.vertexLines
                                          : keyword == "vn" ? &kept.normalLines
                                                            : nullptr;
      const size_t have = lines != nullptr ? lines->size() : textureCoordinates++;
      if (have >= TGLFreeForm::kMaxVertices) {
        throw EMeshFileError("the file holds more than " +
                             std::to_string(TGLFreeForm::kMaxVertices) + " " +
                             (keyword == "v"    ? "vertices"
                              : keyword == "vn" ? "normals"
                                                : "texture coordinates") +
                             ", the most a mesh may have" + where);
      }
      if (lines != nullptr) {
        lines->push_back(line);
      }
    } else if (keyword == "f") {
      if (wordCount - 1 > TGLFreeForm::kMaxFaceCorners) {
        throw EMeshFileError("a face has more than " +
                             std::to_string(TGLFreeForm::kMaxFaceCorners) +
                             " corners, the most a face may have" + where);
      }
      triangles += wordCount >= 4 ? wordCount - 3 : 0;
      if (triangles > TGLFreeForm::kMaxTriangles) {
        throw EMeshFileError("the faces make more than " +
                             std::to_string(TGLFreeForm::kMaxTriangles) +
                             " triangles, the most a mesh may have" + where);
      }
    }
    if (keyword == "v" || keyword == "vn" || keyword == "vt" || keyword == "f") {
      kept.text.append(aText, start, end - start);
    }
    kept.text += '\n';
    start = end + (aText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return kept;
}

// Refuses a coordinate of aValues (x, y, z of each vertex or normal) that is not finite or lies
// beyond kMaxCoordinate, with the line it came from.
void CheckCoordinates(const std::vector<tinyobj::real_t>& aValues,
                      const std::vector<std::uint32_t>& aLines) {
  for (size_t i = 0; i < aValues.size(); ++i) {
    if (!(std::abs(aValues[i]) <= static_cast<float>(TGLFreeForm::kMaxCoordinate))) {
      const std::uint32_t line = i / 3 < aLines.size() ? aLines[i / 3] : 0;
      throw EMeshFileError("a coordinate is not a finite number or lies beyond " +
                           std::to_string(TGLFreeForm::kMaxCoordinate) + " (line " +
                           std::to_string(line) + ")");
    }
  }
}

}  // namespace

void TGLFreeForm::LoadFromOBJText(const std::string& aText) {
  tinyobj::ObjReaderConfig config;
  config.triangulate = true;
  config.vertex_color = false;
  tinyobj::ObjReader reader;
  const TMeshStatements statements = MeshStatements(aText);
  if (!reader.ParseFromString(statements.text, std::string(), config)) {
    std::string reason = reader.Error();
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
      reason.pop_back();
    }
    throw EMeshFileError(reason.empty() ? "the file is not a valid OBJ mesh" : reason);
  }
  const tinyobj::attrib_t& attrib = reader.GetAttrib();
  CheckCoordinates(attrib.vertices, statements.vertexLines);
  CheckCoordinates(attrib.normals, statements.normalLines);
  const int positionCount = static_cast<int>(attrib.vertices.size() / 3);
  const int normalCount = static_cast<int>(attrib.normals.size() / 3);

  // One vertex per distinct (position, normal) pair; -1 stands for "no normal given".
  std::vector<TVector3f> vertices;
  std::vector<TVector3f> normals;
  std::vector<std::uint32_t> indices;
  std::vector<int> positionOf;  // the file's position index of each vertex
  std::unordered_map<std::uint64_t, std::uint32_t> known;
  for (const tinyobj::shape_t& shape : reader.GetShapes()) {
    size_t corner = 0;
    for (const unsigned char faceCorners : shape.mesh.num_face_vertices) {
      if (corner + faceCorners > shape.mesh.indices.size()) {
        throw EMeshFileError("a face lists more corners than the file holds");
      }
      if (faceCorners != 3) {
        corner += faceCorners;  // points and lines have no surface
        continue;
      }
      for (unsigned k = 0; k < 3; ++k, ++corner) {
        const tinyobj::index_t& index = shape.mesh.indices[corner];
        if (index.vertex_index < 0 || index.vertex_index >= positionCount) {
          throw EMeshFileError("a face refers to vertex " + std::to_string(index.vertex_index + 1) +
                               ", which the file does not have");
        }
        if (index.normal_index < -1 || index.normal_index >= normalCount) {
          throw EMeshFileError("a face refers to normal " + std::to_string(index.normal_index + 1) +
                               ", which the file does not have");
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(index.vertex_index) << 32) |
                                  static_cast<std::uint32_t>(index.normal_index + 1);
        auto [it, added] = known.try_emplace(key, static_cast<std::uint32_t>(vertices.size()));
        if (added) {
          const TVector3f position = ReadTriple(attrib.vertices, index.vertex_index);
          const TVector3f normal = index.normal_index >= 0
                                       ? ReadTriple(attrib.normals, index.normal_index)
                                       : TVector3f{0, 0, 0};
          vertices.push_back(position);
          normals.push_back(UnitNormal({normal.x, normal.y, normal.z}));
          positionOf.push_back(index.normal_index >= 0 ? -1 : index.vertex_index);
        }
        indices.push_back(it->second);
      }
    }
  }
  if (indices.empty()) {
    throw EMeshFileError("the file holds no triangle");
  }

  // Corners without a normal: the area-weighted mean of the faces around their position.
  std::unordered_map<int, TNormal> smooth;
  for (size_t i = 0; i < indices.size(); i += 3) {
    const TVector3f& a = vertices[indices[i]];
    const TNormal faceNormal = FaceNormal(a, vertices[indices[i + 1]], vertices[indices[i + 2]]);
    for (size_t k = 0; k < 3; ++k) {
      const int position = positionOf[indices[i + k]];
      if (position >= 0) {
        TNormal& sum = smooth[position];
        sum = {sum.x + faceNormal.x, sum.y + faceNormal.y, sum.z + faceNormal.z};
      }
    }
  }
  for (size_t v = 0; v < vertices.size(); ++v) {
    if (positionOf[v] >= 0) {
      normals[v] = UnitNormal(smooth[positionOf[v]]);
    }
  }

  Vertices = std::move(vertices);
  Normals = std::move(normals);
  Indices = std::move(indices);
}

void TGLFreeForm::LoadFromFile(const std::string& aFileName) {
  std::string reason;
  const std::optional<std::string> text = platform::ReadFileBytes(aFileName, kMaxFileBytes, reason);
  try {
    if (!text) {
      throw EMeshFileError(reason);
    }
    LoadFromOBJText(*text);
  } catch (const EMeshFileError& e) {
    throw EMeshFileError(
        EndSentence("Cannot load the mesh file \"" + aFileName + "\": " + e.Message()));
  }
}

void TGLFreeForm::GetExtents(TVector3f& aMin, TVector3f& aMax) const {
  if (Vertices.empty()) {
    aMin = aMax = {};
    return;
  }
  aMin = aMax = Vertices.front();
  for (const TVector3f& v : Vertices) {
    aMin = {std::min(aMin.x, v.x), std::min(aMin.y, v.y), std::min(aMin.z, v.z)};
    aMax = {std::max(aMax.x, v.x), std::max(aMax.y, v.y), std::max(aMax.z, v.z)};
  }
}

void TGLFreeForm::ScaleToSize(const TVector3f& aSize) {
  TVector3f low;
  TVector3f high;
  GetExtents(low, high);
  auto factor = [](float aWanted, float aHave) { return aHave > 0.0f ? aWanted / aHave : 1.0f; };
  SetScale({factor(aSize.x, high.x - low.x), factor(aSize.y, high.y - low.y),
            factor(aSize.z, high.z - low.z)});
}

}  // namespace qm::scenegraph
