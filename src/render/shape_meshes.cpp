/*
 * Builds indexed triangle meshes for spheres, disks, tori and cones. A builder clamps its division
 * counts, sizes the mesh, writes a grid of positions and unit normals row by row, and then joins
 * neighbouring grid points into triangles. That order matters, because the joining step reads the
 * positions to leave out collapsed triangles. Triangles run counter-clockwise seen from the side
 * their normals point to, given positive dimensions. The caller's mesh is overwritten, so it can
 * be reused for another shape.
 */
#include "render/shape_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::render {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A zero or negative count is raised to aLeast, so the divisions by these counts further down
// never divide by zero.
int Clamped(int aCount, int aLeast) {
  return std::clamp(aCount, aLeast, kMaxShapeDivisions);
}

// Room for aVertices vertices and aIndices indices; the content is rewritten by the caller.
void Resize(TMesh& aMesh, int aVertices, int aIndices) {
  // Vertices that survive the resize keep their old values, so a builder has to write all of them.
  // Clearing the indices keeps their capacity, so a rebuild of the same size needs no new memory.
  aMesh.Vertices.resize(static_cast<size_t>(aVertices));
  aMesh.Normals.resize(static_cast<size_t>(aVertices));
  aMesh.Indices.clear();
  aMesh.Indices.reserve(static_cast<size_t>(aIndices));
}

void AddTriangle(TMesh& aMesh, int a, int b, int c) {
  aMesh.Indices.push_back(static_cast<std::uint32_t>(a));
  aMesh.Indices.push_back(static_cast<std::uint32_t>(b));
  aMesh.Indices.push_back(static_cast<std::uint32_t>(c));
}

// The two triangles of a grid cell whose corners a, b, c, d run counter-clockwise; a triangle
// that a collapsed edge makes flat is left out.
void AddQuad(TMesh& aMesh, int a, int b, int c, int d) {
  // The cell is split along a-c. Positions are compared, not indices, since a pole or apex has a
  // separate vertex per column. If d equals a, only a, b, c remains; if b equals c, only a, c, d.
  const TVector3f* v = aMesh.Vertices.data();
  if (!(v[a] == v[b]) && !(v[b] == v[c])) {
    AddTriangle(aMesh, a, b, c);
  }
  if (!(v[c] == v[d]) && !(v[d] == v[a])) {
    AddTriangle(aMesh, a, c, d);
  }
}

}  // namespace

void BuildSphereMesh(float aRadius, int aSlices, int aStacks, TMesh& aMesh) {
  const int slices = Clamped(aSlices, 3);
  const int stacks = Clamped(aStacks, 2);
  const int row = slices + 1;  // the seam's vertices are doubled
  Resize(aMesh, row * (stacks + 1), slices * stacks * 6);
  for (int i = 0; i <= stacks; ++i) {
    // From the top pole (+y) down to the bottom one; the poles are exact.
    const float polar =
        std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
    // In float, the sine of pi is not quite zero. Computed poles would differ slightly from column
    // to column, and AddQuad would keep sliver triangles there.
    const float y = i == 0 ? 1.0f : i == stacks ? -1.0f : std::cos(polar);
    const float ring = i == 0 || i == stacks ? 0.0f : std::sin(polar);
    for (int j = 0; j <= slices; ++j) {
      // The modulo gives the last column angle 0 again, so it matches the first exactly and the
      // seam has no crack.
      const float around = kTwoPi * static_cast<float>(j % slices) / static_cast<float>(slices);
      const TVector3f normal{ring * std::sin(around), y, ring * std::cos(around)};
      aMesh.Normals[static_cast<size_t>(i * row + j)] = normal;
      aMesh.Vertices[static_cast<size_t>(i * row + j)] = normal * aRadius;
    }
  }
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      const int a = i * row + j;
      AddQuad(aMesh, a, a + row, a + row + 1, a + 1);
    }
  }
}

void BuildDiskMesh(float aInnerRadius, float aOuterRadius, int aSlices, int aLoops, TMesh& aMesh) {
  const int slices = Clamped(aSlices, 3);
  const int loops = Clamped(aLoops, 1);
  const int row = slices + 1;
  Resize(aMesh, row * (loops + 1), slices * loops * 6);
  for (int l = 0; l <= loops; ++l) {
    const float t = static_cast<float>(l) / static_cast<float>(loops);
    // Radii 1 and 3 with two loops give circles at 1, 2 and 3. An inner radius of 0 collapses the
    // first circle, leaving one triangle per slice there; equal radii leave no triangles.
    const float radius = aInnerRadius + (aOuterRadius - aInnerRadius) * t;
    for (int j = 0; j <= slices; ++j) {
      const float around = kTwoPi * static_cast<float>(j % slices) / static_cast<float>(slices);
      aMesh.Vertices[static_cast<size_t>(l * row + j)] = {radius * std::cos(around),
                                                          radius * std::sin(around), 0.0f};
      aMesh.Normals[static_cast<size_t>(l * row + j)] = {0.0f, 0.0f, 1.0f};
    }
  }
  for (int l = 0; l < loops; ++l) {
    for (int j = 0; j < slices; ++j) {
      const int a = l * row + j;
      AddQuad(aMesh, a, a + row, a + row + 1, a + 1);
    }
  }
}

void BuildTorusMesh(float aMajorRadius, float aMinorRadius, int aRings, int aSides, TMesh& aMesh) {
  const int rings = Clamped(aRings, 3);
  const int sides = Clamped(aSides, 3);
  const int row = sides + 1;
  Resize(aMesh, row * (rings + 1), rings * sides * 6);
  for (int i = 0; i <= rings; ++i) {
    const float u = kTwoPi * static_cast<float>(i % rings) / static_cast<float>(rings);
    const float cu = std::cos(u);
    const float su = std::sin(u);
    for (int k = 0; k <= sides; ++k) {
      const float v = kTwoPi * static_cast<float>(k % sides) / static_cast<float>(sides);
      const float cv = std::cos(v);
      // This points from the tube's centre circle to the surface. With radii 3 and 1 at u = 0, v =
      // 0 lands at x = 4 and half a turn at x = 2.
      const TVector3f normal{cv * cu, cv * su, std::sin(v)};
      aMesh.Normals[static_cast<size_t>(i * row + k)] = normal;
      aMesh.Vertices[static_cast<size_t>(i * row + k)] =
          TVector3f{aMajorRadius * cu, aMajorRadius * su, 0.0f} + normal * aMinorRadius;
    }
  }
  for (int i = 0; i < rings; ++i) {
    for (int k = 0; k < sides; ++k) {
      const int a = i * row + k;
      AddQuad(aMesh, a, a + row, a + row + 1, a + 1);
    }
  }
}

void BuildConeMesh(float aBottomRadius, float aHeight, int aSlices, int aStacks, TMesh& aMesh) {
  const int slices = Clamped(aSlices, 3);
  const int stacks = Clamped(aStacks, 1);
  const int row = slices + 1;
  const int side = row * (stacks + 1);
  // The side, then the cap: its centre and its rim.
  Resize(aMesh, side + 1 + row, slices * stacks * 6 + slices * 3);
  const float half = aHeight * 0.5f;
  // The side's slope: outward by the height, upward by the radius.
  const float slope = std::hypot(aHeight, aBottomRadius);
  // A height of 4 and a radius of 3 give a slope of 5 and the unit normal parts 0.8 and 0.6. The
  // fallback covers a cone whose height and radius are both zero.
  const float outward = slope > 0.0f ? aHeight / slope : 1.0f;
  const float upward = slope > 0.0f ? aBottomRadius / slope : 0.0f;
  for (int s = 0; s <= stacks; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(stacks);
    const float radius = aBottomRadius * (1.0f - t);
    const float y = -half + aHeight * t;
    for (int j = 0; j <= slices; ++j) {
      const float around = kTwoPi * static_cast<float>(j % slices) / static_cast<float>(slices);
      const float sa = std::sin(around);
      const float ca = std::cos(around);
      aMesh.Vertices[static_cast<size_t>(s * row + j)] = {radius * sa, y, radius * ca};
      aMesh.Normals[static_cast<size_t>(s * row + j)] = {outward * sa, upward, outward * ca};
    }
  }
  for (int s = 0; s < stacks; ++s) {
    for (int j = 0; j < slices; ++j) {
      const int a = s * row + j;
      // Rows climb from base to apex here, so the corners go along the row first to stay
      // counter-clockwise from outside. At the apex c equals d, which leaves one triangle per
      // slice.
      AddQuad(aMesh, a, a + 1, a + row + 1, a + row);
    }
  }
  const int centre = side;
  aMesh.Vertices[static_cast<size_t>(centre)] = {0.0f, -half, 0.0f};
  aMesh.Normals[static_cast<size_t>(centre)] = {0.0f, -1.0f, 0.0f};
  for (int j = 0; j <= slices; ++j) {
    // The rim is copied because a vertex holds one normal, and the cap needs it pointing down.
    aMesh.Vertices[static_cast<size_t>(centre + 1 + j)] = aMesh.Vertices[static_cast<size_t>(j)];
    aMesh.Normals[static_cast<size_t>(centre + 1 + j)] = {0.0f, -1.0f, 0.0f};
  }
  // AddTriangle does not check for flat triangles, so a zero radius must be caught here.
  if (aBottomRadius != 0.0f) {
    for (int j = 0; j < slices; ++j) {
      // The later rim point comes first, which makes the cap counter-clockwise seen from below.
      AddTriangle(aMesh, centre, centre + 2 + j, centre + 1 + j);
    }
  }
}

}  // namespace qm::render
