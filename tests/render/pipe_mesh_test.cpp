/*
 * Builds pipe meshes from short lines of points and checks their geometry against helpers that
 * work the same directions out independently. The mesh is taken to hold one ring of vertices per
 * distinct point, ring after ring, so vertex k of ring i lies at i * slices + k, and the tests
 * index by that layout. BuildPipeMesh writes into a mesh the caller passes in, so several tests
 * hand it a used mesh to see what is replaced and what is kept.
 */
#include "render/pipe_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace qm::render {
namespace {

// The distance from aPoint to the infinite line through aA and aB.
float DistanceToLine(const TVector3f& aPoint, const TVector3f& aA, const TVector3f& aB) {
  // Takes from the offset its part along the line and measures the rest. For the point (0.1, -0.5,
  // 0) and the line down the y axis, the part along is 0.5 and the distance left is 0.1. aA and aB
  // must differ, or there is no direction.
  const TVector3f along = Normalized(aB - aA);
  const TVector3f off = aPoint - aA;
  return Length(off - along * Dot(off, along));
}

float Angle(const TVector3f& a, const TVector3f& b) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so it
  // is clamped first.
  return std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0f, 1.0f));
}

std::vector<TVector3f> Helix(int aCount) {
  // The helix winds about the y axis at radius 1 and climbs 0.25 x 0.3 = 0.075 per point, so it
  // bends in all three dimensions and starts at (1, 0, 0).
  std::vector<TVector3f> points;
  for (int i = 0; i < aCount; ++i) {
    const float t = 0.3f * static_cast<float>(i);
    points.push_back({std::cos(t), 0.25f * t, std::sin(t)});
  }
  return points;
}

// The halfway direction at each point, as the mesh's rings use it.
TVector3f TangentAt(const std::vector<TVector3f>& aPoints, size_t i) {
  // The ends have one neighbour and take its direction; at least two points are needed. Between
  // them both unit directions count equally, whatever the lengths of the pieces.
  if (i == 0) {
    return Normalized(aPoints[1] - aPoints[0]);
  }
  if (i + 1 == aPoints.size()) {
    return Normalized(aPoints[i] - aPoints[i - 1]);
  }
  return Normalized(Normalized(aPoints[i + 1] - aPoints[i]) +
                    Normalized(aPoints[i] - aPoints[i - 1]));
}

TEST(PipeMesh, AStraightPipeIsARoundTubeOfItsRadius) {
  const std::vector<TVector3f> points = {{0, 0, 0}, {0, -0.5f, 0}, {0, -1, 0}, {0, -2, 0}};
  TMesh mesh;
  BuildPipeMesh(points, 0.05f, 6, mesh);
  ASSERT_EQ(mesh.Vertices.size(), 4u * 6u);
  EXPECT_EQ(mesh.TriangleCount(), 3 * 6 * 2);
  for (size_t ring = 0; ring < 4; ++ring) {
    for (size_t k = 0; k < 6; ++k) {
      const TVector3f& v = mesh.Vertices[ring * 6 + k];
      EXPECT_NEAR(v.y, points[ring].y, 1e-6f);
      EXPECT_NEAR(std::hypot(v.x, v.z), 0.05f, 1e-6f);
      // The smooth normal points straight out from the axis.
      EXPECT_NEAR(Length(mesh.Normals[ring * 6 + k] - Normalized(TVector3f{v.x, 0, v.z})), 0.0f,
                  1e-5f);
    }
  }
}

TEST(PipeMesh, TrianglesFaceOutward) {
  TMesh mesh;
  const std::vector<TVector3f> points = Helix(30);
  BuildPipeMesh(points, 0.1f, 7, mesh);
  ASSERT_EQ(mesh.TriangleCount(), 29 * 7 * 2);
  for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
    const TVector3f& a = mesh.Vertices[mesh.Indices[i]];
    const TVector3f face =
        Cross(mesh.Vertices[mesh.Indices[i + 1]] - a, mesh.Vertices[mesh.Indices[i + 2]] - a);
    const TVector3f smooth = mesh.Normals[mesh.Indices[i]] + mesh.Normals[mesh.Indices[i + 1]] +
                             mesh.Normals[mesh.Indices[i + 2]];
    // A dot product above 0.5 keeps the winding's normal within 60 degrees of the summed vertex
    // normals; a triangle wound the wrong way would give a negative value.
    EXPECT_GT(Dot(Normalized(face), Normalized(smooth)), 0.5f) << "triangle " << i / 3;
  }
}

TEST(PipeMesh, RingsDoNotTwistAlongTheLine) {
  // Parallel transport turns the ring's frame by no more than the line turns, step by step.
  const std::vector<TVector3f> points = Helix(60);
  TMesh mesh;
  constexpr int kSlices = 5;
  BuildPipeMesh(points, 0.02f, kSlices, mesh);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // Slice 0 stands for the whole ring's frame: if its normal turns no further than the tangent
    // does, the ring has not spun about the line.
    const TVector3f& first = mesh.Normals[i * kSlices];
    const TVector3f& next = mesh.Normals[(i + 1) * kSlices];
    EXPECT_LE(Angle(first, next), Angle(TangentAt(points, i), TangentAt(points, i + 1)) + 1e-3f)
        << "ring " << i;
    EXPECT_NEAR(Dot(first, TangentAt(points, i)), 0.0f, 1e-5f) << "ring " << i;
  }

  // Along a plane curve the frame keeps its angle to the plane.
  std::vector<TVector3f> arc;
  for (int i = 0; i < 40; ++i) {
    const float t = 0.15f * static_cast<float>(i);
    arc.push_back({std::sin(t) * (1 + 0.2f * t), -t, 0});
  }
  BuildPipeMesh(arc, 0.02f, kSlices, mesh);
  // The arc lies in the plane z = 0, so its frame turns about the z axis alone and the z part of a
  // normal must stay what it was in the first ring.
  const float startZ = mesh.Normals[0].z;
  for (size_t i = 0; i < arc.size(); ++i) {
    EXPECT_NEAR(mesh.Normals[i * kSlices].z, startZ, 1e-4f) << "ring " << i;
  }
}

TEST(PipeMesh, ABendIsAMitreThatKeepsBothPiecesRound) {
  struct Case {
    std::string name;
    TVector3f corner;
    TVector3f end;
  };
  const TVector3f start{0, 0, 0};
  const Case cases[] = {
      {"right angle", {0, -1, 0}, {1, -1, 0}},
      {"gentle", {0, -1, 0}, {0.3f, -2, 0.1f}},
      {"sharp", {0, -1, 0}, {1, -0.5f, 0}},
  };
  for (const Case& c : cases) {
    TMesh mesh;
    constexpr int kSlices = 12;
    constexpr float kRadius = 0.1f;
    BuildPipeMesh({start, c.corner, c.end}, kRadius, kSlices, mesh);
    for (size_t k = 0; k < kSlices; ++k) {
      // The middle ring belongs to both pieces, so its vertices must lie at the radius from both
      // centre lines. That makes it an ellipse: at the right angle it reaches 0.1 / cos 45 = 0.141
      // from the corner in the plane of the bend, where a plain circle would pinch the pipe.
      const TVector3f& v = mesh.Vertices[kSlices + k];
      EXPECT_NEAR(DistanceToLine(v, start, c.corner), kRadius, 1e-5f) << c.name << " " << k;
      EXPECT_NEAR(DistanceToLine(v, c.corner, c.end), kRadius, 1e-5f) << c.name << " " << k;
    }
  }
}

TEST(PipeMesh, RepeatedPointsAreSkippedAndShortLinesGiveNothing) {
  const TVector3f a{0, 0, 0};
  const TVector3f b{0, -1, 0};
  const TVector3f c{0.5f, -1.5f, 0};
  TMesh plain;
  BuildPipeMesh({a, b, c}, 0.05f, 4, plain);
  TMesh repeated;
  BuildPipeMesh({a, a, b, b, b, c, c}, 0.05f, 4, repeated);
  EXPECT_EQ(repeated.Vertices, plain.Vertices);
  EXPECT_EQ(repeated.Normals, plain.Normals);
  EXPECT_EQ(repeated.Indices, plain.Indices);

  const std::vector<std::vector<TVector3f>> tooShort = {{}, {a}, {a, a, a}};
  for (const std::vector<TVector3f>& points : tooShort) {
    // The mesh starts out full, so a call that returned early without clearing it would show.
    TMesh mesh = plain;
    BuildPipeMesh(points, 0.05f, 4, mesh);
    EXPECT_TRUE(mesh.Vertices.empty()) << points.size() << " points";
    EXPECT_TRUE(mesh.Indices.empty()) << points.size() << " points";
  }
}

TEST(PipeMesh, RemakingAMovedPipeReusesItsBuffers) {
  std::vector<TVector3f> points = Helix(20);
  TMesh mesh;
  BuildPipeMesh(points, 0.01f, 3, mesh);
  const TVector3f* vertices = mesh.Vertices.data();
  const TVector3f* normals = mesh.Normals.data();
  const std::uint32_t* indices = mesh.Indices.data();
  // Indices depend on the numbers of rings and slices, not on positions, so a moved pipe of the
  // same size must end with the same ones.
  const std::vector<std::uint32_t> firstIndices = mesh.Indices;
  for (TVector3f& p : points) {
    p = p + TVector3f{0.1f, 0.2f, -0.3f};
  }
  BuildPipeMesh(points, 0.01f, 3, mesh);
  EXPECT_EQ(mesh.Vertices.data(), vertices);
  EXPECT_EQ(mesh.Normals.data(), normals);
  EXPECT_EQ(mesh.Indices.data(), indices);
  EXPECT_EQ(mesh.Indices, firstIndices);
  EXPECT_NEAR(Length(mesh.Vertices[0] - (Helix(1)[0] + TVector3f{0.1f, 0.2f, -0.3f})), 0.01f,
              1e-6f);

  // A shorter line: the indices are rewritten to fit it.
  TMesh fresh;
  points.pop_back();
  BuildPipeMesh(points, 0.01f, 3, mesh);
  // Dropping a point leaves 18 pieces instead of 19, so 18 x 3 x 2 = 108 triangles; indices left
  // over from the longer line would differ from the fresh mesh.
  BuildPipeMesh(points, 0.01f, 3, fresh);
  EXPECT_EQ(mesh.Indices, fresh.Indices);
  EXPECT_EQ(mesh.Vertices, fresh.Vertices);
}

}  // namespace
}  // namespace qm::render
