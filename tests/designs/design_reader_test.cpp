/*
 * Checks how design text becomes a TMobileDesign, and how bad text is refused with an EDesignError
 * that names the file and the line. Most of the tests start from one complete design, kHarbour,
 * read as it stands or with a single passage changed by Edited or text added at its end. Expected
 * line numbers are therefore counted in that text, and inserting a line into it shifts them.
 * ManyShapes builds the deep trees that probe the limits on shapes and levels.
 */
#include "designs/design_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "designs/design_error.h"

namespace qm::designs {
namespace {

// A complete design: two arms, three shapes, every key once.
const char* const kHarbour = R"(# A small mobile
name = "Harbour"
top = "main"

[arm.main]
kind = "bow"
thread = 0.3
width = 0.5
rise = 0.02
colour = "#202428"
material = "metal"
left = "sun"        # a shape
right = "lower"     # another arm

[arm.lower]
kind = "rod"
thread = 0.12
width = 0.3
mass = 0.001
left = "moon"
right = "sail"

[shape.sun]
shape = "ball"
size = 0.03
colour = "#C01010"

[shape.moon]
shape = "disc"
size = 0.04
material = "matte"
density = 500

[shape.sail]
shape = "wing"
size = 0.05
mass = 0.002
air = 0.002
)";

// Also covers what the reader fills in for keys left out: a rise of 0, a glossy finish, and masses
// worked out from width or volume.
TEST(DesignReaderTest, ReadsEveryKeyOfAHandWrittenFile) {
  const TMobileDesign design = ReadMobileDesign(kHarbour, "harbour.mobile");
  EXPECT_EQ(design.name, "Harbour");
  // The counts are asserted first because the code below indexes both lists.
  ASSERT_EQ(design.arms.size(), 2u);
  ASSERT_EQ(design.shapes.size(), 3u);
  // The parts in the file's order, not by name: the world is built in this order, so a design
  // written out and read back moves the same.
  EXPECT_EQ(design.arms[0].name + " " + design.arms[1].name, "main lower");
  EXPECT_EQ(design.shapes[0].name + " " + design.shapes[1].name + " " + design.shapes[2].name,
            "sun moon sail");
  const TDesignArm& main = design.arms[static_cast<size_t>(design.top)];
  EXPECT_EQ(main.name, "main");
  EXPECT_EQ(main.line, 5);
  EXPECT_EQ(main.kind, akBow);
  EXPECT_FLOAT_EQ(main.thread, 0.3f);
  EXPECT_FLOAT_EQ(main.width, 0.5f);
  EXPECT_FLOAT_EQ(main.rise, 0.02f);
  EXPECT_EQ(main.color, RGBColor(0x20, 0x24, 0x28));
  EXPECT_EQ(main.finish, fiMetal);
  // main gives no mass, so it follows from the width of 0.5; lower gives 0.001, which is taken as
  // it is.
  EXPECT_FLOAT_EQ(main.mass, static_cast<float>(0.5 * kDefaultArmMassPerMetre));
  EXPECT_FALSE(main.left.isArm);
  EXPECT_EQ(design.shapes[static_cast<size_t>(main.left.index)].name, "sun");
  // An end's index counts in arms or in shapes depending on isArm, so this has to hold before the
  // index is used on arms.
  ASSERT_TRUE(main.right.isArm);
  const TDesignArm& lower = design.arms[static_cast<size_t>(main.right.index)];
  EXPECT_EQ(lower.kind, akRod);
  EXPECT_EQ(lower.rise, 0.0f);
  EXPECT_FLOAT_EQ(lower.mass, 0.001f);
  for (const TDesignShape& shape : design.shapes) {
    SCOPED_TRACE(shape.name);
    if (shape.name == "sun") {
      EXPECT_EQ(shape.kind, shBall);
      EXPECT_EQ(shape.color, RGBColor(0xC0, 0x10, 0x10));
      EXPECT_EQ(shape.finish, fiGlossy);
      // With neither mass nor density given, the default density applies; moon below replaces it
      // with its own 500.
      EXPECT_FLOAT_EQ(shape.mass, ShapeVolume(shBall, 0.03f) * kDefaultShapeDensity);
    } else if (shape.name == "moon") {
      EXPECT_EQ(shape.kind, shDisc);
      EXPECT_EQ(shape.finish, fiMatte);
      EXPECT_FLOAT_EQ(shape.mass, ShapeVolume(shDisc, 0.04f) * 500.0f);
    } else {
      EXPECT_EQ(shape.kind, shWing);
      EXPECT_FLOAT_EQ(shape.mass, 0.002f);
      EXPECT_FLOAT_EQ(shape.airResistance, 0.002f);
    }
  }
}

TEST(DesignReaderTest, TheTopIsTheArmThatHangsFromNoOtherAndTheNameComesFromTheFile) {
  std::string text = kHarbour;
  // The erased span runs up to [arm.main], so the top line goes along with the name line and the
  // reader has to find the top arm from the tree. The name then stays empty and is not made from
  // "x.mobile".
  text.erase(text.find("name ="), text.find("[arm.main]") - text.find("name ="));
  const TMobileDesign design = ReadMobileDesign(text, "x.mobile");
  EXPECT_EQ(design.arms[static_cast<size_t>(design.top)].name, "main");
  EXPECT_EQ(design.name, "");
}

// Replaces the first aOld of kHarbour by aNew.
std::string Edited(const std::string& aOld, const std::string& aNew) {
  std::string text = kHarbour;
  const size_t at = text.find(aOld);
  EXPECT_NE(at, std::string::npos) << aOld;
  // If kHarbour no longer holds the passage, the check above reports it and the text comes back
  // unchanged; replace would throw at npos.
  if (at != std::string::npos) {
    text.replace(at, aOld.size(), aNew);
  }
  return text;
}

// One bad text, the line its error must name, and a piece of the message that must appear in it.
struct TBadFile {
  const char* what;
  std::string text;
  int line;
  const char* message;
};

std::string ManyShapes(int aShapes) {
  // A chain of arms, each with a ball on its left, the last with two.
  std::string text;
  for (int i = 0; i < aShapes - 1; ++i) {
    text += "[arm.a" + std::to_string(i) + "]\nleft = \"b" + std::to_string(i) + "\"\nright = \"" +
            (i + 1 < aShapes - 1 ? "a" + std::to_string(i + 1) : "b" + std::to_string(i + 1)) +
            "\"\n";
  }
  for (int i = 0; i < aShapes; ++i) {
    text += "[shape.b" + std::to_string(i) + "]\nshape = \"ball\"\n";
  }
  return text;
}

TEST(DesignReaderTest, RefusesBadFilesNamingTheFileAndTheLine) {
  const TBadFile kCases[] = {
      {"does not parse", Edited("width = 0.5", "width = = 0.5"), 8, "not in the design format"},
      {"unclosed text", Edited("\"matte\"", "\"matte"), 31, "a text in quotes is not closed"},
      {"unclosed text at the end", std::string(kHarbour) + "name = \"Harbour", 39,
       "a text in quotes is not closed"},
      {"no equals sign", Edited("width = 0.5", "width 0.5"), 8, "NAME = VALUE"},
      {"table twice", std::string(kHarbour) + "[arm.main]\n", 39,
       "the name \"arm.main\" is given twice"},
      {"key twice", Edited("width = 0.5", "width = 0.5\nwidth = 0.6"), 9,
       "the name \"width\" is given twice"},
      {"unknown shape", Edited("\"disc\"", "\"cube\""), 29, "unknown shape \"cube\""},
      {"unknown material", Edited("\"matte\"", "\"velvet\""), 31, "unknown material \"velvet\""},
      {"unknown arm kind", Edited("\"rod\"", "\"spring\""), 16, "unknown arm kind"},
      {"unknown key", Edited("rise = 0.02", "rize = 0.02"), 9, "unknown key \"rize\""},
      {"negative size", Edited("size = 0.03", "size = -0.03"), 25, "size -0.03 lies outside"},
      {"absurd size", Edited("size = 0.03", "size = 30"), 25, "size 30 lies outside"},
      {"absurd width", Edited("width = 0.5", "width = 1e30"), 8, "width"},
      {"not a number", Edited("thread = 0.3", "thread = \"long\""), 7, "must be a number"},
      {"infinite", Edited("thread = 0.3", "thread = inf"), 7, "must be a number"},
      {"bad colour", Edited("\"#C01010\"", "\"red\""), 26, "is not #RRGGBB"},
      {"mass too small", Edited("mass = 0.002", "mass = 0.00001"), 37, "mass"},
      {"density makes it too heavy", Edited("density = 500", "density = 19000"), 32, "the mass"},
      {"mass and density", Edited("mass = 0.002", "mass = 0.002\ndensity = 3"), 38, "not both"},
      {"end names nothing", Edited("right = \"sail\"", "right = \"mast\""), 21, "\"mast\""},
      {"name used twice", Edited("[shape.moon]", "[shape.lower]"), 15, "used twice"},
      {"shape hung twice", Edited("right = \"sail\"", "right = \"sun\""), 15, "hung twice"},
      {"shape hung nowhere", std::string(kHarbour) + "[shape.spare]\nshape = \"ball\"\n", 39,
       "shape \"spare\" hangs from nothing"},
      {"cycle", Edited("right = \"sail\"", "right = \"main\""), 15, "hung twice"},
      {"arm hangs from nothing",
       std::string(kHarbour) + "[arm.spare]\nleft = \"sun\"\nright = \"moon\"\n", 39,
       "arm \"spare\" hangs from nothing"},
      {"top names a shape", Edited("top = \"main\"", "top = \"sun\""), 3, "names no arm"},
      {"no arm", "[shape.a]\nshape = \"ball\"\n", 1, "has no [arm.NAME]"},
      {"too many shapes", ManyShapes(kMaxDesignShapes + 1), 1, "more than 14 shapes"},
      {"too deep", ManyShapes(kMaxDesignLevels + 2), 22, "deeper than 7 levels"},
  };
  for (const TBadFile& bad : kCases) {
    SCOPED_TRACE(bad.what);
    try {
      ReadMobileDesign(bad.text, "bad.mobile");
      // Reached only when the reader accepts the bad text without throwing.
      ADD_FAILURE() << "read";
    } catch (const EDesignError& error) {
      // Any other type of exception is not caught here and fails the test through the framework.
      const std::string message = error.Message();
      // The first error, told in the reader's own words, not the TOML library's.
      EXPECT_EQ(message.rfind("bad.mobile:" + std::to_string(bad.line) + ": first error: ", 0), 0u)
          << message;
      EXPECT_NE(message.find(bad.message), std::string::npos) << message;
      EXPECT_EQ(message.find("Error while parsing"), std::string::npos) << message;
    }
  }
}

// The counterpart of the "too deep" case: one shape fewer gives exactly kMaxDesignLevels arms in a
// chain, which must still be read. It shows that the limit itself is allowed.
TEST(DesignReaderTest, ReadsTheLargestTreeItAllows) {
  const TMobileDesign design = ReadMobileDesign(ManyShapes(kMaxDesignLevels + 1), "deep.mobile");
  EXPECT_EQ(design.arms.size(), static_cast<size_t>(kMaxDesignLevels));
}

}  // namespace
}  // namespace qm::designs
