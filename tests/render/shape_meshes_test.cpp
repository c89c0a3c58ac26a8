/*
 * Checks the sphere, disk, torus and cone mesh builders against the ideal surfaces they
 * approximate. A table of shapes pairs a build call with the expected triangle count, a
 * distance-from-surface function and the enclosed volume. The parameterised tests run once per
 * entry, while the volume test loops over the table itself and skips open shapes. The remaining
 * tests call the builders directly to pin down the axes, the limits on the counts and the reuse of
 * a mesh's buffers.
 */
#include "render/shape_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace qm::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The volume a closed mesh encloses, by the divergence theorem: positive when every triangle
// faces outward.
double EnclosedVolume(const TMesh& aMesh) {
  double volume = 0;
  for (size_t i = 0; i + 2 < aMesh.Indices.size(); i += 3) {
    const TVector3f& a = aMesh.Vertices[aMesh.Indices[i]];
    const TVector3f& b = aMesh.Vertices[aMesh.Indices[i + 1]];
    const TVector3f& c = aMesh.Vertices[aMesh.Indices[i + 2]];
    // Signed volume of the tetrahedron from the origin to the triangle. Triangles facing the
    // origin subtract what those facing away add too much, so on a closed mesh the origin may lie
    // anywhere, even in the hole of the torus.
    volume += static_cast<double>(Dot(a, Cross(b, c))) / 6.0;
  }
  return volume;
}

struct ShapeCase {
  std::string name;
  std::function<void(TMesh&)> build;
  int triangles;
  // How far a point lies from the ideal surface.
  std::function<float(const TVector3f&)> offSurface;
  double volume;  // 0 for an open surface
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const ShapeCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

float Hypot(float a, float b) {
  return std::sqrt(a * a + b * b);
}

// Counts are two triangles per grid cell, less one per slice where a row meets a pole, centre or
// apex. The sphere has 24 * 16 * 2 - 48 = 720; the cone has 20 * 7 = 140 on its side and 20 more
// for the base.
const ShapeCase kShapes[] = {
    {"Sphere", [](TMesh& m) { BuildSphereMesh(0.7f, 24, 16, m); }, 24 * 16 * 2 - 2 * 24,
     [](const TVector3f& p) { return std::abs(Length(p) - 0.7f); },
     4.0 / 3.0 * kPi * 0.7 * 0.7 * 0.7},
    {"Disk", [](TMesh& m) { BuildDiskMesh(0.0f, 0.5f, 16, 3, m); }, 16 * (2 * 3 - 1),
     [](const TVector3f& p) { return std::abs(p.z) + std::max(0.0f, Hypot(p.x, p.y) - 0.5f); }, 0},
    {"Ring", [](TMesh& m) { BuildDiskMesh(0.3f, 0.5f, 16, 2, m); }, 16 * 2 * 2,
     [](const TVector3f& p) {
       const float r = Hypot(p.x, p.y);
       // At most one radial term is above zero: r = 0.25 gives 0.05 from the inner edge, r = 0.4
       // gives nothing.
       return std::abs(p.z) + std::max(0.0f, r - 0.5f) + std::max(0.0f, 0.3f - r);
     },
     0},
    {"Torus", [](TMesh& m) { BuildTorusMesh(0.4f, 0.1f, 25, 15, m); }, 25 * 15 * 2,
     [](const TVector3f& p) { return std::abs(Hypot(Hypot(p.x, p.y) - 0.4f, p.z) - 0.1f); },
     2.0 * kPi* kPi * 0.4 * 0.1 * 0.1},
    {"Cone", [](TMesh& m) { BuildConeMesh(0.5f, 1.2f, 20, 4, m); }, 20 * (2 * 4 - 1) + 20,
     [](const TVector3f& p) {
       // The side (radius shrinking toward the apex) or the base.
       const float side = std::abs(Hypot(p.x, p.z) - 0.5f * (0.6f - p.y) / 1.2f);
       const float base = std::abs(p.y + 0.6f) + std::max(0.0f, Hypot(p.x, p.z) - 0.5f);
       // A vertex needs to lie on only one of the two surfaces, so the nearer one counts.
       return std::min(side, base);
     },
     kPi * 0.5 * 0.5 * 1.2 / 3.0},
};

class ShapeMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeshTest, IsAValidMeshOnItsSurface) {
  TMesh mesh;
  GetParam().build(mesh);
  // Fatal, because the loop below indexes the normals by vertex number.
  ASSERT_EQ(mesh.Normals.size(), mesh.Vertices.size());
  ASSERT_EQ(mesh.Indices.size() % 3, 0u);
  EXPECT_EQ(mesh.TriangleCount(), GetParam().triangles);
  for (const std::uint32_t index : mesh.Indices) {
    ASSERT_LT(index, mesh.Vertices.size());
  }
  for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
    EXPECT_NEAR(Length(mesh.Normals[v]), 1.0f, 1e-5f) << "normal " << v;
    EXPECT_LT(GetParam().offSurface(mesh.Vertices[v]), 1e-5f) << "vertex " << v;
  }
}

TEST_P(ShapeMeshTest, TrianglesRunCounterClockwiseSeenFromTheirNormals) {
  TMesh mesh;
  GetParam().build(mesh);
  for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
    const std::uint32_t a = mesh.Indices[i];
    const std::uint32_t b = mesh.Indices[i + 1];
    const std::uint32_t c = mesh.Indices[i + 2];
    const TVector3f face =
        Cross(mesh.Vertices[b] - mesh.Vertices[a], mesh.Vertices[c] - mesh.Vertices[a]);
    // A triangle without area has no direction to normalise for the comparison below.
    ASSERT_GT(Length(face), 0.0f) << "triangle " << i / 3 << " is flat";
    const TVector3f smooth = mesh.Normals[a] + mesh.Normals[b] + mesh.Normals[c];
    // A cosine above 0.5 allows up to 60 degrees between the flat face and the averaged vertex
    // normals, yet reversed winding gives a negative value and fails.
    EXPECT_GT(Dot(Normalized(face), Normalized(smooth)), 0.5f) << "triangle " << i / 3;
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeMeshTest, ::testing::ValuesIn(kShapes),
                         [](const auto& aInfo) { return aInfo.param.name; });

TEST(ShapeMeshes, ClosedShapesEncloseTheirVolumeFacingOutward) {
  int closed = 0;
  for (const ShapeCase& shape : kShapes) {
    if (shape.volume == 0) {
      continue;  // an open surface
    }
    ++closed;
    TMesh mesh;
    shape.build(mesh);
    const double volume = EnclosedVolume(mesh);
    // Polygons between points of the surface: a little less than the ideal shape.
    EXPECT_LT(volume, shape.volume * 1.0001) << shape.name;
    // The coarse torus loses most: its 15-sided tube keeps about 0.971 of the circle and its 25
    // segments about 0.99, together 0.96. A mesh turned inside out has a negative volume and fails
    // here too.
    EXPECT_GT(volume, shape.volume * 0.95) << shape.name;
  }
  // Guards against the loop skipping everything; a closed shape added to the table raises this
  // number.
  EXPECT_EQ(closed, 3);
}

TEST(ShapeMeshes, FollowTheSceneGraphsAxes) {
  TMesh mesh;
  // Sphere: the poles on y.
  BuildSphereMesh(2.0f, 8, 6, mesh);
  EXPECT_EQ(mesh.Vertices.front(), (TVector3f{0, 2, 0}));
  EXPECT_EQ(mesh.Vertices.back(), (TVector3f{0, -2, 0}));

  // Cone: base at -h/2 facing down, apex at +h/2.
  BuildConeMesh(0.5f, 2.0f, 8, 2, mesh);
  float lowest = 1e9f;
  float highest = -1e9f;
  for (const TVector3f& v : mesh.Vertices) {
    lowest = std::min(lowest, v.y);
    highest = std::max(highest, v.y);
  }
  EXPECT_FLOAT_EQ(lowest, -1.0f);
  EXPECT_FLOAT_EQ(highest, 1.0f);
  for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
    if (mesh.Vertices[v].y == 1.0f) {
      EXPECT_NEAR(Hypot(mesh.Vertices[v].x, mesh.Vertices[v].z), 0.0f, 1e-6f);
    }
  }
  EXPECT_EQ(mesh.Normals.back(), (TVector3f{0, -1, 0}));

  // Disk: in x-y, facing +z.
  BuildDiskMesh(0.1f, 0.5f, 8, 1, mesh);
  for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
    EXPECT_EQ(mesh.Vertices[v].z, 0.0f);
    EXPECT_EQ(mesh.Normals[v], (TVector3f{0, 0, 1}));
  }

  // Torus: around z.
  BuildTorusMesh(1.0f, 0.25f, 12, 8, mesh);
  for (const TVector3f& v : mesh.Vertices) {
    EXPECT_LE(std::abs(v.z), 0.25f + 1e-6f);
    EXPECT_GE(Hypot(v.x, v.y), 0.75f - 1e-6f);
  }
}

TEST(ShapeMeshes, CountsOutOfRangeAreBroughtIntoIt) {
  struct Case {
    int slices, stacks;
    int expectedSlices, expectedStacks;
  };
  // Slices are held to 3 to 1024 and stacks to at least 2, so {5000, 3} becomes 1024 by 3.
  const Case cases[] = {{0, 0, 3, 2}, {-5, 1, 3, 2}, {3, 2, 3, 2}, {5000, 3, 1024, 3}};
  for (const Case& c : cases) {
    TMesh mesh;
    BuildSphereMesh(1.0f, c.slices, c.stacks, mesh);
    // The grid has one more column and row than cells: 3 by 2 gives 4 * 3 = 12 vertices and 2 * 3
    // * 1 = 6 triangles.
    EXPECT_EQ(mesh.Vertices.size(),
              static_cast<size_t>((c.expectedSlices + 1) * (c.expectedStacks + 1)))
        << c.slices << " x " << c.stacks;
    EXPECT_EQ(mesh.TriangleCount(), 2 * c.expectedSlices * (c.expectedStacks - 1))
        << c.slices << " x " << c.stacks;
  }
}

TEST(ShapeMeshes, RebuildingReusesTheBuffers) {
  TMesh mesh;
  BuildTorusMesh(0.4f, 0.1f, 25, 15, mesh);
  // The second build has the same counts, so unchanged addresses show that neither vector was
  // reallocated.
  const TVector3f* vertices = mesh.Vertices.data();
  const std::uint32_t* indices = mesh.Indices.data();
  BuildTorusMesh(0.5f, 0.2f, 25, 15, mesh);
  EXPECT_EQ(mesh.Vertices.data(), vertices);
  EXPECT_EQ(mesh.Indices.data(), indices);
  // The first vertex lies on the outer rim, 0.5 + 0.2 from the centre; the first build would have
  // left 0.5, so the contents are new.
  EXPECT_NEAR(Length(mesh.Vertices[0]), 0.7f, 1e-6f);
}

}  // namespace
}  // namespace qm::render
