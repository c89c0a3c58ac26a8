/*
 * Turns a design held in memory into TOML text. The writer puts the design's own keys first, then
 * one table per arm and one per shape in list order, and the small helpers format every number,
 * colour and name it appends. Indices become quoted names on the way out, so the tree of arms
 * survives only through those names. The source line numbers and the reader's warning are not
 * written.
 */
#include "designs/design_writer.h"

#include <charconv>
#include <cstdio>

namespace qm::designs {

namespace {

std::string Number(float aValue) {
  char text[32];
  // The shortest digits that read back as the same float, without an exponent (0.0005, not
  // 5e-04).
  const auto result = std::to_chars(text, text + sizeof text, aValue, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
  std::string number(text, result.ptr);
  // TOML needs a digit after the point.
  if (number.find('.') == std::string::npos) {
    // A whole number comes out bare: 3 becomes "3.0".
    number += ".0";
  }
  return number;
}

std::string Colour(TColor aColor) {
  // Room for '#', six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(aColor), GreenOf(aColor), BlueOf(aColor));
  return text;
}

// A name as a TOML key and text: the reader's names come from keys, so quoting keeps any.
std::string Quoted(const std::string& aText) {
  std::string result = "\"";
  for (const char c : aText) {
    if (c == '"' || c == '\\') {
      result += '\\';
      // The cast keeps the bytes of UTF-8 text, negative where char is signed, from counting as
      // control characters.
      result += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      result += escaped;
    } else {
      result += c;
    }
  }
  return result + "\"";
}

// The end's index must be valid for the list isArm selects: the lookup is unchecked, and the
// default -1 would turn into a huge size_t.
std::string EndName(const TMobileDesign& aDesign, const TDesignEnd& aEnd) {
  const size_t index = static_cast<size_t>(aEnd.index);
  return Quoted(aEnd.isArm ? aDesign.arms[index].name : aDesign.shapes[index].name);
}

}  // namespace

std::string WriteMobileDesign(const TMobileDesign& aDesign) {
  std::string text =
      "# A Quillmar Mobiles design: arms on threads, each end holding a shape or\n"
      "# another arm. Sizes in metres, masses in kilograms.\n";
  if (!aDesign.name.empty()) {
    text += "name = " + Quoted(aDesign.name) + "\n";
  }
  // These keys must come before the first table header, since TOML gives every key after a header
  // to that table.
  text += "top = " + Quoted(aDesign.arms[static_cast<size_t>(aDesign.top)].name) + "\n";
  for (const TDesignArm& arm : aDesign.arms) {
    text += "\n[arm." + Quoted(arm.name) + "]\n";
    text += std::string("kind = \"") + ArmKindName(arm.kind) + "\"\n";
    text += "thread = " + Number(arm.thread) + "\n";
    text += "width = " + Number(arm.width) + "\n";
    if (arm.kind == akBow) {
      text += "rise = " + Number(arm.rise) + "\n";
    }
    text += "colour = \"" + Colour(arm.color) + "\"\n";
    text += std::string("material = \"") + FinishName(arm.finish) + "\"\n";
    text += "mass = " + Number(arm.mass) + "\n";
    text += "left = " + EndName(aDesign, arm.left) + "\n";
    text += "right = " + EndName(aDesign, arm.right) + "\n";
  }
  for (const TDesignShape& shape : aDesign.shapes) {
    text += "\n[shape." + Quoted(shape.name) + "]\n";
    text += std::string("shape = \"") + ShapeKindName(shape.kind) + "\"\n";
    text += "size = " + Number(shape.size) + "\n";
    text += "colour = \"" + Colour(shape.color) + "\"\n";
    text += std::string("material = \"") + FinishName(shape.finish) + "\"\n";
    text += "air = " + Number(shape.airResistance) + "\n";
    text += "mass = " + Number(shape.mass) + "\n";
  }
  return text;
}

}  // namespace qm::designs
