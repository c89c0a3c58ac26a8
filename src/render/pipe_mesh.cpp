#include "render/pipe_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/shape_meshes.h"

namespace qm::render {

namespace {

// Points closer than this (squared) to the one before count as the same point.
constexpr float kSamePointSquared = 1e-20f;
// A mitre never widens the ring more than 1 / kLeastMitreCosine times, however sharp the bend.
constexpr float kLeastMitreCosine = 0.25f;

// The index of the first point after aIndex that differs from it; the point count if none.
size_t NextDistinct(const std::vector<TVector3f>& aPoints, size_t aIndex) {
  size_t next = aIndex + 1;
  while (next < aPoints.size()) {
    const TVector3f step = aPoints[next] - aPoints[aIndex];
    if (Dot(step, step) > kSamePointSquared) {
      break;
    }
    ++next;
  }
  return next;
}

// A unit vector across aTangent: the x axis made perpendicular to it, or the z axis where the
// tangent runs close to x. Hanging threads run along y, far from both.
TVector3f FirstNormal(const TVector3f& aTangent) {
  const TVector3f reference =
      std::abs(aTangent.x) < 0.9f ? TVector3f{1.0f, 0.0f, 0.0f} : TVector3f{0.0f, 0.0f, 1.0f};
  return Normalized(reference - aTangent * Dot(reference, aTangent));
}

// Reflects aVector in the plane through the origin across aAxis (aAxisSquared = |aAxis|^2 > 0).
TVector3f Reflect(const TVector3f& aVector, const TVector3f& aAxis, float aAxisSquared) {
  return aVector - aAxis * (2.0f * Dot(aAxis, aVector) / aAxisSquared);
}

}  // namespace

void BuildPipeMesh(const std::vector<TVector3f>& aPoints, float aRadius, int aSlices,
                   TMesh& aMesh) {
  const int slices = std::clamp(aSlices, 3, kMaxShapeDivisions);
  int rings = 0;
  for (size_t i = 0; i < aPoints.size(); i = NextDistinct(aPoints, i)) {
    ++rings;
  }
  if (rings < 2) {
    aMesh.Vertices.clear();
    aMesh.Normals.clear();
    aMesh.Indices.clear();
    return;
  }
  const size_t vertexCount = static_cast<size_t>(rings) * static_cast<size_t>(slices);
  const size_t indexCount = static_cast<size_t>(rings - 1) * static_cast<size_t>(slices) * 6;
  if (aMesh.Vertices.size() != vertexCount || aMesh.Indices.size() != indexCount) {
    aMesh.Indices.resize(indexCount);
    size_t at = 0;
    for (int r = 0; r + 1 < rings; ++r) {
      for (int k = 0; k < slices; ++k) {
        // Counter-clockwise seen from outside: around the ring, then along the line.
        const auto a = static_cast<std::uint32_t>(r * slices + k);
        const auto b = static_cast<std::uint32_t>(r * slices + (k + 1) % slices);
        const auto c = b + static_cast<std::uint32_t>(slices);
        const auto d = a + static_cast<std::uint32_t>(slices);
        for (const std::uint32_t index : {a, b, c, a, c, d}) {
          aMesh.Indices[at++] = index;
        }
      }
    }
  }
  aMesh.Vertices.resize(vertexCount);
  aMesh.Normals.resize(vertexCount);

  TVector3f normal;   // the ring frame's first axis across the line
  TVector3f tangent;  // the line's direction at the ring
  size_t previous = 0;
  int ring = 0;
  for (size_t i = 0; i < aPoints.size(); previous = i, i = NextDistinct(aPoints, i), ++ring) {
    const TVector3f& point = aPoints[i];
    const size_t next = NextDistinct(aPoints, i);
    const bool hasIn = ring > 0;
    const bool hasOut = next < aPoints.size();
    const TVector3f in = hasIn ? Normalized(point - aPoints[previous]) : TVector3f{};
    const TVector3f out = hasOut ? Normalized(aPoints[next] - point) : TVector3f{};
    TVector3f newTangent = hasIn && hasOut ? Normalized(in + out) : hasIn ? in : out;
    if (Dot(newTangent, newTangent) == 0.0f) {
      newTangent = out;  // the line turns straight back
    }

    if (ring == 0) {
      normal = FirstNormal(newTangent);
    } else {
      // Parallel transport by two reflections: the first across the piece just passed, the
      // second turns the reflected tangent onto the new one.
      const TVector3f piece = point - aPoints[previous];
      const float pieceSquared = Dot(piece, piece);
      const TVector3f reflectedNormal = Reflect(normal, piece, pieceSquared);
      const TVector3f reflectedTangent = Reflect(tangent, piece, pieceSquared);
      const TVector3f turn = newTangent - reflectedTangent;
      const float turnSquared = Dot(turn, turn);
      normal = turnSquared > 1e-12f ? Reflect(reflectedNormal, turn, turnSquared) : reflectedNormal;
      normal = Normalized(normal - newTangent * Dot(normal, newTangent));
      if (Dot(normal, normal) == 0.0f) {
        normal = FirstNormal(newTangent);
      }
    }
    tangent = newTangent;
    const TVector3f binormal = Cross(tangent, normal);

    // At a bend the ring is stretched toward the bend by 1 / cos(half the bend angle).
    TVector3f bend;
    float stretch = 0.0f;
    if (hasIn && hasOut) {
      bend = Normalized(out - in);
      stretch = 1.0f / std::max(Dot(tangent, out), kLeastMitreCosine) - 1.0f;
    }

    const size_t first = static_cast<size_t>(ring) * static_cast<size_t>(slices);
    for (int k = 0; k < slices; ++k) {
      const float angle =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(slices);
      const TVector3f across = normal * std::cos(angle) + binormal * std::sin(angle);
      TVector3f offset = across * aRadius;
      offset += bend * (Dot(offset, bend) * stretch);
      aMesh.Vertices[first + static_cast<size_t>(k)] = point + offset;
      aMesh.Normals[first + static_cast<size_t>(k)] = across;
    }
  }
}

}  // namespace qm::render
