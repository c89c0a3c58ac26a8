// The OBJ reader as the build mends it: every number it turns into an integer either fits or
// makes it refuse the text with its own error, whichever statement holds it.

#include <gtest/gtest.h>

#include <string>

#include "tiny_obj_loader.h"

namespace {

constexpr const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0 1\n";

TEST(ObjReaderTest, IntegersThatDoNotFitAreRefusedWithTheReadersError) {
  struct {
    std::string text;
    const char* error;  // nullptr: the text is read
  } const kCases[] = {
      // Vertex weights: the joint id is read as a real number before it becomes an int.
      {"vw 1 1e39 0.5\n", "joint_id is out of range"},
      {"vw 1 0e999 0.5\n", "joint_id is out of range"},  // 0 times infinity: not a number
      {"vw 1 2147483648 0.5\n", "joint_id is out of range"},
      {"vw 4294967297 0 0.5\n", "vertex id is out of range"},
      {"vw 1 3 0.5 2147483520 0.5\n", nullptr},
      // Face, line and point indices, absolute and relative.
      {std::string(kTriangle) + "f 1 2 4294967297\n", "Failed parse `f' line"},
      {std::string(kTriangle) + "f 1 2 -2147483649\n", "Failed parse `f' line"},
      {std::string(kTriangle) + "f 1 2 -4\n", "Failed parse `f' line"},
      {std::string(kTriangle) + "f 1/99999999999 2 3\n", "Failed parse `f' line"},
      {std::string(kTriangle) + "f 1//-2 2//1 3//1\n", "Failed parse `f' line"},
      {std::string(kTriangle) + "f -3//-1 -2//1 2147483647//1\n", nullptr},
      {std::string(kTriangle) + "l 1 99999999999\n", "Failed parse `l' line"},
      {std::string(kTriangle) + "p -99999999999\n", "Failed parse `p' line"},
      // Smoothing groups and tags.
      {"s 99999999999\n", "smoothing group id is out of range"},
      {"s 2147483647\n", nullptr},
      {"t crease 99999999999/0/0\n", "a count is out of range"},
      {"t crease 0/0/-99999999999\n", "a count is out of range"},
      {"t crease 1/0/0 99999999999\n", "an integer is out of range"},
      {"t crease 2/0/0 -2147483648 7\n", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    tinyobj::ObjReader reader;
    tinyobj::ObjReaderConfig config;
    const bool read = reader.ParseFromString(c.text, std::string(), config);
    if (c.error == nullptr) {
      EXPECT_TRUE(read) << reader.Error();
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(reader.Error().find(c.error), std::string::npos) << reader.Error();
    }
  }
}

TEST(ObjReaderTest, NumbersThatFitAreReadAsWritten) {
  tinyobj::ObjReader reader;
  tinyobj::ObjReaderConfig config;
  config.triangulate = false;
  ASSERT_TRUE(reader.ParseFromString(std::string(kTriangle) + "s 7\nf -3//1 2//-1 +3//1\n",
                                     std::string(), config))
      << reader.Error();
  ASSERT_EQ(reader.GetShapes().size(), 1u);
  const tinyobj::mesh_t& mesh = reader.GetShapes()[0].mesh;
  ASSERT_EQ(mesh.indices.size(), 3u);
  EXPECT_EQ(mesh.indices[0].vertex_index, 0);
  EXPECT_EQ(mesh.indices[1].vertex_index, 1);
  EXPECT_EQ(mesh.indices[1].normal_index, 0);
  EXPECT_EQ(mesh.indices[2].vertex_index, 2);
  ASSERT_EQ(mesh.smoothing_group_ids.size(), 1u);
  EXPECT_EQ(mesh.smoothing_group_ids[0], 7u);
}

}  // namespace
