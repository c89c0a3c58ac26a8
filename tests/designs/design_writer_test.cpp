/*
 * Checks that a design written as text and read again is the same design, and that its numbers
 * look like ones typed by hand. Designs come from the test texts, from the generator, or from a
 * test text with fields changed in memory, and go through WriteMobileDesign and then
 * ReadMobileDesign. ExpectSameDesign compares the two ends of that path. Since the reader throws
 * on values out of range, a round trip also shows that the written values are ones it accepts.
 */
#include "designs/design_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "designs/design_generator.h"
#include "designs/design_reader.h"
#include "designs/design_test_designs.h"

namespace qm::designs {
namespace {

// Floats are compared with EXPECT_EQ, not EXPECT_FLOAT_EQ, because the text must give back the
// very same value. An ASSERT that fails here leaves only this function; the calling test goes on
// with its next design.
void ExpectSameDesign(const TMobileDesign& aRead, const TMobileDesign& aWritten) {
  EXPECT_EQ(aRead.name, aWritten.name);
  // Equal counts matter because the loops below walk only the written parts, and an extra part in
  // the read design would go unnoticed.
  ASSERT_EQ(aRead.arms.size(), aWritten.arms.size());
  ASSERT_EQ(aRead.shapes.size(), aWritten.shapes.size());
  EXPECT_EQ(aRead.arms[static_cast<size_t>(aRead.top)].name,
            aWritten.arms[static_cast<size_t>(aWritten.top)].name);
  // The reader lists the arms and shapes by name; the tree is compared through the names.
  auto find = [](const auto& aList, const std::string& aName) {
    for (const auto& item : aList) {
      if (item.name == aName) {
        return &item;
      }
    }
    // The cast gives both returns of the lambda the same pointer type, without which its return
    // type could not be deduced. The front() inside decltype is never called, so an empty list
    // does no harm.
    return static_cast<decltype(&aList.front())>(nullptr);
  };
  // Indices may differ between the two designs, so ends are compared by the name they lead to. The
  // name is enough, as the reader refuses one shared by an arm and a shape.
  auto endName = [](const TMobileDesign& aDesign, const TDesignEnd& aEnd) {
    const size_t index = static_cast<size_t>(aEnd.index);
    return aEnd.isArm ? aDesign.arms[index].name : aDesign.shapes[index].name;
  };
  for (const TDesignArm& written : aWritten.arms) {
    SCOPED_TRACE(written.name);
    const TDesignArm* read = find(aRead.arms, written.name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kind, written.kind);
    EXPECT_EQ(read->thread, written.thread);
    EXPECT_EQ(read->width, written.width);
    EXPECT_EQ(read->rise, written.rise);
    EXPECT_EQ(read->color, written.color);
    EXPECT_EQ(read->finish, written.finish);
    EXPECT_EQ(read->mass, written.mass);
    EXPECT_EQ(endName(aRead, read->left), endName(aWritten, written.left));
    EXPECT_EQ(endName(aRead, read->right), endName(aWritten, written.right));
  }
  for (const TDesignShape& written : aWritten.shapes) {
    SCOPED_TRACE(written.name);
    const TDesignShape* read = find(aRead.shapes, written.name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kind, written.kind);
    EXPECT_EQ(read->size, written.size);
    EXPECT_EQ(read->color, written.color);
    EXPECT_EQ(read->finish, written.finish);
    EXPECT_EQ(read->airResistance, written.airResistance);
    EXPECT_EQ(read->mass, written.mass);
  }
}

TEST(DesignWriterTest, WhatItWritesReadsBackToTheSameDesign) {
  for (const TTestDesign& test : kTestDesigns) {
    SCOPED_TRACE(test.name);
    const TMobileDesign design = ReadMobileDesign(test.text, "test.mobile");
    ExpectSameDesign(ReadMobileDesign(WriteMobileDesign(design), "written.mobile"), design);
  }
  // The last seed is larger than a signed 32-bit integer can hold.
  for (std::uint32_t seed : {1u, 2u, 77u, 4000000000u}) {
    SCOPED_TRACE(seed);
    const TMobileDesign design = GenerateDesign(seed);
    ExpectSameDesign(ReadMobileDesign(WriteMobileDesign(design), "written.mobile"), design);
  }
}

TEST(DesignWriterTest, ValuesAtTheLimitsReadBack) {
  // The second test design has one arm and two shapes, which the indices here and in the tests
  // below rely on.
  TMobileDesign design = ReadMobileDesign(kTestDesigns[1].text, "test.mobile");
  design.arms[0].mass = kMinPartMass;
  design.arms[0].width = kMaxArmWidth;
  design.arms[0].thread = kMinThread;
  design.shapes[0].mass = kMaxPartMass;
  design.shapes[1].size = kMinShapeSize;
  design.shapes[1].mass = kMinPartMass;
  ExpectSameDesign(ReadMobileDesign(WriteMobileDesign(design), "written.mobile"), design);
}

TEST(DesignWriterTest, NamesThatAreNoBareKeysAreQuoted) {
  TMobileDesign design = ReadMobileDesign(kTestDesigns[1].text, "test.mobile");
  // Quotation marks inside the text have to be escaped, or it would end early when read.
  design.name = "Sun \"and\" moon";
  // Ends refer to parts by index, so renaming leaves the tree whole, and the writer must use the
  // new names for left and right too.
  design.arms[0].name = "the arm";
  // Unquoted, the dot would make TOML read a table b inside a table a.
  design.shapes[0].name = "a.b";
  ExpectSameDesign(ReadMobileDesign(WriteMobileDesign(design), "written.mobile"), design);
}

// A design's numbers are written as the shortest decimals that read back to the same floats,
// in plain notation: what a person would type.
TEST(DesignWriterTest, WritesEachNumberAsItsShortestPlainDecimal) {
  struct TCase {
    float value;
    const char* text;
  };
  // The last value is the float next to 0.0016f, so its long tail has to be written; rounding it
  // to 0.0016 would read back as the other float.
  const TCase cases[] = {
      {0.0016f, "0.0016"}, {0.0005f, "0.0005"},   {0.0003f, "0.0003"},
      {0.015f, "0.015"},   {0.00123f, "0.00123"}, {0.0016000001f, "0.0016000001"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.text);
    TMobileDesign design = ReadMobileDesign(kTestDesigns[1].text, "test.mobile");
    design.shapes[0].mass = test.value;
    const std::string text = WriteMobileDesign(design);
    // The line break in the search text makes sure no further digits follow the expected ones.
    EXPECT_NE(text.find("mass = " + std::string(test.text) + "\n"), std::string::npos) << text;
    const TMobileDesign read = ReadMobileDesign(text, "written.mobile");
    EXPECT_EQ(read.shapes[0].mass, test.value);
  }
  // A mass the reader works out from a round width or density is written round too.
  const TMobileDesign filled = ReadMobileDesign(R"(
[arm.a]
width = 0.34
left = "b"
right = "c"
[shape.b]
shape = "wing"
size = 0.05
density = 200
[shape.c]
shape = "ball"
size = 0.02
)",
                                                "filled.mobile");
  const std::string filledText = WriteMobileDesign(filled);
  // The arm's mass, worked out from its width of 0.34; the 0.003 below is the wing's, from its
  // density of 200.
  EXPECT_NE(filledText.find("mass = 0.00136\n"), std::string::npos) << filledText;
  EXPECT_NE(filledText.find("mass = 0.003\n"), std::string::npos) << filledText;
  // The generator rounds to at most five decimals: its files show no float's tail.
  const std::regex tail(R"(= [0-9]*\.[0-9]{6,}\n)");
  // The pattern finds six or more decimals at the end of a line: 0.12345 passes, 0.123456 would
  // fail.
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    const std::string text = WriteMobileDesign(GenerateDesign(seed));
    EXPECT_FALSE(std::regex_search(text, tail)) << text;
  }
}

}  // namespace
}  // namespace qm::designs
