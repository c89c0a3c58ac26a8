#include "scenegraph/free_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/temp_folder.h"
#include "support/test_special_files.h"

namespace qm::scenegraph {
namespace {

using qm::testing::TTempFolder;

// Two triangles of a unit square, one normal for all four corners.
constexpr const char* kSquare =
    "# a square\n"
    "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\n"
    "vn 0 0 1\n"
    "f 1//1 2//1 3//1\nf 1//1 3//1 4//1\n";

TEST(FreeFormTest, LoadsVerticesNormalsAndTriangles) {
  TGLFreeForm mesh;
  mesh.LoadFromOBJText(kSquare);
  ASSERT_EQ(mesh.Vertices.size(), 4u);  // corners shared by both triangles appear once
  ASSERT_EQ(mesh.Normals.size(), 4u);
  ASSERT_EQ(mesh.Indices.size(), 6u);
  for (const TVector3f& n : mesh.Normals) {
    EXPECT_EQ(n, (TVector3f{0, 0, 1}));
  }
  TVector3f low, high;
  mesh.GetExtents(low, high);
  EXPECT_EQ(low, (TVector3f{0, 0, 0}));
  EXPECT_EQ(high, (TVector3f{2, 1, 0}));
}

TEST(FreeFormTest, SplitsPolygonsAndResolvesRelativeIndices) {
  TGLFreeForm mesh;
  mesh.LoadFromOBJText("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 1.5 0\nf -5 -4 -3 -2 -1\n");
  EXPECT_EQ(mesh.Indices.size(), 9u) << "a pentagon gives three triangles";
  EXPECT_EQ(mesh.Vertices.size(), 5u);
}

TEST(FreeFormTest, CornersWithoutNormalsGetTheSmoothNormalOfTheirVertex) {
  // A roof of two slopes meeting at the ridge y = 1: the ridge's normals point straight up,
  // the eaves' normals are those of their slope.
  TGLFreeForm mesh;
  mesh.LoadFromOBJText(
      "v -1 0 0\nv -1 0 1\nv 0 1 1\nv 0 1 0\nv 1 0 0\nv 1 0 1\n"
      "f 1 2 3\nf 1 3 4\nf 4 3 5\nf 3 6 5\n");
  ASSERT_EQ(mesh.Normals.size(), 6u);
  const float k = std::sqrt(0.5f);
  for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
    SCOPED_TRACE(v);
    const TVector3f& p = mesh.Vertices[v];
    const TVector3f expected = p.y == 1.0f ? TVector3f{0, 1, 0} : TVector3f{p.x * k, k, 0};
    EXPECT_NEAR(Length(mesh.Normals[v] - expected), 0.0f, 1e-6f);
  }
}

TEST(FreeFormTest, NormalsHaveUnitLengthWhateverTheSizeOfTheCoordinates) {
  // Coordinates at the ends of what a mesh may hold (kMaxCoordinate, and 1e-30, whose products
  // vanish in float), found or given normals: each comes out of length 1 pointing the right
  // way, never infinite, not-a-number or shrunk.
  struct {
    const char* text;
    TVector3f normal;
  } const kCases[] = {
      {"v 0 0 0\nv 100000 0 0\nv 0 100000 0\nf 1 2 3\n", {0, 0, 1}},
      {"v -100000 0 0\nv 100000 0 0\nv 0 99999 1e-30\nv 0 -100000 0\nf 1 2 3\nf 2 1 4\n",
       {0, 0, 1}},
      {"v 0 0 0\nv 1e-30 0 0\nv 0 1e-30 0\nf 1 2 3\n", {0, 0, 1}},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 1e-30 0\nf 1//1 2//1 3//1\n", {0, 1, 0}},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 -100000 0\nf 1//1 2//1 3//1\n", {0, -1, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    TGLFreeForm mesh;
    mesh.LoadFromOBJText(c.text);
    for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
      SCOPED_TRACE(v);
      EXPECT_NEAR(Length(mesh.Normals[v] - c.normal), 0.0f, 1e-6f);
    }
  }
}

TEST(FreeFormTest, RefusesFilesWithoutAUsableMeshAndKeepsTheOldOne) {
  struct {
    const char* text;
    const char* reason;
  } const kCases[] = {
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 4\n", "vertex 4"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0 1\nf 1//1 2//1 3//2\n", "normal 2"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\n", "no triangle"},
      {"", "no triangle"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2 3\n", "no triangle"},
      // A number the parser would read as 0 or as the number it starts with, or a coordinate
      // beyond what any part measures in any unit: refused with its line.
      {"v 0 0 0\nv nan 0 0\nv 1 1 0\nf 1 2 3\n", "\"nan\" is not a number (line 2)"},
      {"v 0 0 0\nv 1 NaN 0\nv 1 1 0\nf 1 2 3\n", "\"NaN\" is not a number (line 2)"},
      {"v inf 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n", "\"inf\" is not a number (line 1)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0 -infinity\nf 1//1 2//1 3//1\n",
       "\"-infinity\" is not a number (line 4)"},
      {"v 0 0 0\nv 1,5 0 0\nv 1 1 0\nf 1 2 3\n", "\"1,5\" is not a number (line 2)"},
      {"v 0 0 0\nv 0x10 0 0\nv 1 1 0\nf 1 2 3\n", "\"0x10\" is not a number (line 2)"},
      {"v 0 0 0\nv 1e 0 0\nv 1 1 0\nf 1 2 3\n", "\"1e\" is not a number (line 2)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0.5 nan\nf 1 2 3\n", "\"nan\" is not a number (line 4)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1\nf 1 2 3\n", "three coordinates (line 3)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 1\nf 1//1 2//1 3//1\n", "three coordinates (line 4)"},
      {"v 1e39 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n",
       "not a finite number or lies beyond 100000 (line 1)"},
      {"# a\nv 0 0 0\nv 1 0 0\nv 1 -100000.5 0\nf 1 2 3\n", "lies beyond 100000 (line 4)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0 2e5\nf 1//1 2//1 3//1\n", "lies beyond 100000 (line 4)"},
      // Indices that do not fit an int, or reach before the first vertex or normal: the
      // reader's own error, not an index taken modulo 2^32 (4294967297 as vertex 1).
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 4294967297\n", "Failed parse `f' line"},
      // The line number is the file's, whatever was left out before it and however lines end.
      {"# a\r\nv 0 0 0\rg x\nv 1 0 0\r\nv 1 1 0\nf 1 2 4294967297\n", "line 6."},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 -2147483649\n", "Failed parse `f' line"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 -4\n", "Failed parse `f' line"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0 1\nf 1//-2 2//1 3//1\n", "Failed parse `f' line"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    TGLFreeForm mesh;
    mesh.LoadFromOBJText(kSquare);
    try {
      mesh.LoadFromOBJText(c.text);
      ADD_FAILURE() << "loaded";
    } catch (const EMeshFileError& e) {
      EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
      EXPECT_EQ(e.Report().rfind("EMeshFileError : ", 0), 0u);
    }
    EXPECT_EQ(mesh.Indices.size(), 6u);
  }
}

TEST(FreeFormTest, MoreVerticesNormalsTrianglesOrCornersThanAMeshMayHaveAreRefusedWithTheirLine) {
  const auto repeat = [](const std::string& aLine, size_t aTimes) {
    std::string text;
    for (size_t i = 0; i < aTimes; ++i) {
      text += aLine;
    }
    return text;
  };
  const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  const size_t vertices = TGLFreeForm::kMaxVertices;
  const size_t triangles = TGLFreeForm::kMaxTriangles;
  const auto line = [](size_t aLine) { return "(line " + std::to_string(aLine) + ")"; };
  // A polygon of n corners makes n - 2 triangles.
  const auto polygon = [&](size_t aCorners) {
    std::string text = triangle + "f";
    for (size_t i = 0; i < aCorners; ++i) {
      text += i % 2 == 0 ? " 1" : " 2";
    }
    return text + "\n";
  };
  struct {
    std::string name;
    std::string text;
    std::string reason;  // "" for a mesh that loads
  } const kCases[] = {
      {"as many vertices as a mesh may have",
       repeat("v 0 0 0\n", vertices - 3) + triangle + "f -1 -2 -3\n", ""},
      {"one vertex more", repeat("v 0 0 0\n", vertices - 2) + triangle + "f -1 -2 -3\n",
       "more than " + std::to_string(vertices) + " vertices, the most a mesh may have " +
           line(vertices + 1)},
      {"one normal more", triangle + repeat("vn 0 0 1\n", vertices + 1) + "f 1//1 2//1 3//1\n",
       "more than " + std::to_string(vertices) + " normals, the most a mesh may have " +
           line(vertices + 4)},
      {"one texture coordinate more", triangle + repeat("vt 0 0\n", vertices + 1) + "f 1 2 3\n",
       "more than " + std::to_string(vertices) + " texture coordinates, the most a mesh may have " +
           line(vertices + 4)},
      {"as many triangles as a mesh may have", triangle + repeat("f 1 2 3\n", triangles), ""},
      {"one triangle more", triangle + repeat("f 1 2 3\n", triangles + 1),
       "more than " + std::to_string(triangles) + " triangles, the most a mesh may have " +
           line(triangles + 4)},
      {"a face of as many corners as one may have", polygon(TGLFreeForm::kMaxFaceCorners), ""},
      {"a face of one more", polygon(TGLFreeForm::kMaxFaceCorners + 1),
       "more than " + std::to_string(TGLFreeForm::kMaxFaceCorners) +
           " corners, the most a face may have " + line(4)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TGLFreeForm mesh;
    try {
      mesh.LoadFromOBJText(c.text);
      EXPECT_EQ(c.reason, "") << "loaded";
    } catch (const EMeshFileError& e) {
      EXPECT_NE(c.reason, "") << e.Message();
      EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
    }
  }
}

TEST(FreeFormTest, StatementsBehindACarriageReturnAreLeftOutLikeOnTheirOwnLine) {
  // The parser ends a line at a carriage return too: a vertex weight, a group or a material
  // behind one is left out as it is on a line of its own, and so is a face's line number.
  TGLFreeForm mesh;
  mesh.LoadFromOBJText(
      "v 0 0 0\rvw 1 1e39 0\r\nv 1 0 0\rs 99999999999\nv 1 1 0\rmtllib x.mtl\rusemtl x\r"
      "f 1 2 3\r");
  EXPECT_EQ(mesh.Indices.size(), 3u);
  EXPECT_EQ(mesh.Vertices.size(), 3u);
}

TEST(FreeFormTest, AFileThatCannotBeReadGivesAMessageNamingIt) {
  TTempFolder folder;
  const std::string missing = folder.Path("no-such-mesh.obj");
  const std::string corrupt = folder.Write("corrupt.obj", "v 0 0 0\nf 1 2 3\n");
  const std::string huge =
      folder.Write("huge.obj", std::string(TGLFreeForm::kMaxFileBytes + 1, '#'));
  const std::string good = folder.Write("good.obj", kSquare);
  const qm::testing::TFifo fifo(folder);  // nothing comes out of it: the load may not wait
  const std::string notANumber = folder.Write("nan.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n");
  for (const std::string& file : {missing, corrupt, huge, folder.Name(), fifo.Name(),
                                  qm::testing::NullDeviceName(), notANumber}) {
    SCOPED_TRACE(file);
    TGLFreeForm mesh;
    try {
      mesh.LoadFromFile(file);
      ADD_FAILURE() << "loaded";
    } catch (const EMeshFileError& e) {
      EXPECT_EQ(e.Message().rfind("Cannot load the mesh file \"" + file + "\": ", 0), 0u)
          << e.Message();
      EXPECT_GT(e.Message().size(), file.size() + 32) << "a reason follows";
      // One full stop, whether or not the system's reason brings its own.
      EXPECT_EQ(e.Message().back(), '.');
      EXPECT_NE(e.Message().substr(e.Message().size() - 2), "..") << e.Message();
    }
  }
  TGLFreeForm mesh;
  mesh.LoadFromFile(good);
  EXPECT_EQ(mesh.Indices.size(), 6u);
}

TEST(FreeFormTest, ScalesToAGivenSizeWhateverTheUnits) {
  TGLFreeForm mesh;
  mesh.LoadFromOBJText("v -300 100 5\nv 700 100 5\nv 700 600 5\nv -300 600 25\nf 1 2 3\nf 1 3 4\n");
  mesh.ScaleToSize({0.125f, 0.1f, 0.03f});
  TVector3f low, high;
  mesh.GetExtents(low, high);
  EXPECT_FLOAT_EQ((high.x - low.x) * mesh.Scale().x, 0.125f);
  EXPECT_FLOAT_EQ((high.y - low.y) * mesh.Scale().y, 0.1f);
  EXPECT_FLOAT_EQ((high.z - low.z) * mesh.Scale().z, 0.03f);

  mesh.LoadFromOBJText(kSquare);  // flat in z
  mesh.ScaleToSize({1, 1, 1});
  EXPECT_EQ(mesh.Scale(), (TVector3f{0.5f, 1, 1}));
}

}  // namespace
}  // namespace qm::scenegraph
