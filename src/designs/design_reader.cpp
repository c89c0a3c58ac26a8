/*
 * Turns the TOML text of a mobile into a checked design, or raises an error at the first problem.
 * The parsed tables go through key checks, then a pass that gives each name its index, then the
 * building of shapes and arms, whose ends are looked up among those names. Once the top arm is
 * known, a walk from it proves that the parts form one tree. The clearance check comes last, since
 * it needs a layout, and a layout needs such a tree. Loading from disk wraps this with the file's
 * own errors and a fallback name.
 */
#include "designs/design_reader.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "designs/design_clearance.h"
#include "designs/design_error.h"
#include "designs/design_layout.h"

namespace qm::designs {

namespace {

// The TOML library's words for what it could not parse ("Error while parsing string:
// unescaped control characters ...") in a designer's words.
std::string PlainParseError(std::string_view aDescription) {
  const auto has = [aDescription](std::string_view aPart) {
    return aDescription.find(aPart) != std::string_view::npos;
  };
  // The tests go from the specific to the general, and the first match wins; a description that
  // matches none is passed on near the end with its prefix removed.
  if (has("parsing string") || has("parsing literal string")) {
    return "a text in quotes is not closed: end it with a quote on the same line";
  }
  if (has("redefin") || has("already")) {
    // The library names what it met twice in single quotes, where it can.
    const size_t open = aDescription.find('\'');
    // When there is no opening quote, its npos is carried into close, so the single test below
    // covers both a missing and an unpaired quote.
    const size_t close = open == std::string_view::npos ? open : aDescription.find('\'', open + 1);
    if (close != std::string_view::npos) {
      return "the name \"" + std::string(aDescription.substr(open + 1, close - open - 1)) +
             "\" is given twice in the file";
    }
    return "a name is given twice in the file";
  }
  if (has("expected '='")) {
    return "a line of the design reads NAME = VALUE";
  }
  std::string_view detail = aDescription;
  constexpr std::string_view kPrefix = "Error while parsing ";
  if (detail.starts_with(kPrefix)) {
    detail.remove_prefix(kPrefix.size());
  }
  return "the line is not in the design format (" + std::string(detail) + ")";
}

// One reader serves one text: fNames and fLines are filled by Read and not cleared, so a second
// Read on the same object would report repeated names as used twice.
class TReader {
 public:
  explicit TReader(const std::string& aFileName) : fFileName(aFileName) {}

  // The reader stops at the first error it meets; the message says so, since a file may hold
  // more.
  [[noreturn]] void Fail(int aLine, const std::string& aWhat) const {
    throw EDesignError(fFileName + ":" + std::to_string(aLine) + ": first error: " + aWhat);
  }
  static int LineOf(const toml::node& aNode) { return static_cast<int>(aNode.source().begin.line); }

  // A table's entries in the order the file gives them (the library keeps them sorted by
  // name), so that parts are built in the order they are written and a written design reads
  // back as the same world.
  static std::vector<std::pair<std::string, const toml::node*>> InFileOrder(
      const toml::table& aTable) {
    std::vector<std::pair<std::string, const toml::node*>> entries;
    for (const auto& [key, node] : aTable) {
      // The entries point into aTable's nodes rather than copying them, so the parsed root must
      // outlive the list.
      entries.emplace_back(std::string(key.str()), &node);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& aLeft, const auto& aRight) {
      const toml::source_position& left = aLeft.second->source().begin;
      const toml::source_position& right = aRight.second->source().begin;
      return left.line != right.line ? left.line < right.line : left.column < right.column;
    });
    return entries;
  }

  TMobileDesign Read(const std::string& aText);

 private:
  void CheckKeys(const toml::table& aTable, std::initializer_list<const char*> aKeys) const;
  float Number(const toml::table& aTable, const char* aKey, float aDefault, float aMin,
               float aMax) const;
  std::string Text(const toml::table& aTable, const char* aKey, const std::string& aDefault) const;
  TColor Colour(const toml::table& aTable, TColor aDefault) const;
  TFinish Finish(const toml::table& aTable, TFinish aDefault) const;
  float Mass(const toml::table& aTable, double aVolume, float aDefaultMass) const;
  void ReadShape(const std::string& aName, const toml::table& aTable, TMobileDesign& aDesign);
  void ReadArm(const std::string& aName, const toml::table& aTable, TMobileDesign& aDesign);
  TDesignEnd End(const toml::table& aArm, const char* aKey) const;
  int Hang(const TMobileDesign& aDesign, int aArm, int aLevel, std::vector<bool>& aArmHung,
           std::vector<bool>& aShapeHung) const;

  std::string fFileName;
  std::map<std::string, TDesignEnd> fNames;
  std::map<std::string, int> fLines;
};

void TReader::CheckKeys(const toml::table& aTable, std::initializer_list<const char*> aKeys) const {
  for (const auto& [key, node] : aTable) {
    bool known = false;
    for (const char* k : aKeys) {
      known = known || key.str() == k;
    }
    // A misspelt key stops the reading here; otherwise its value would silently be replaced by the
    // default.
    if (!known) {
      Fail(LineOf(node), "unknown key \"" + std::string(key.str()) + "\"");
    }
  }
}

// A missing key gives aDefault without a range check, so the caller answers for its default. A
// value that is present must be a finite number from aMin to aMax, both included.
float TReader::Number(const toml::table& aTable, const char* aKey, float aDefault, float aMin,
                      float aMax) const {
  const toml::node* node = aTable.get(aKey);
  if (node == nullptr) {
    return aDefault;
  }
  const std::optional<double> value = node->value<double>();
  // TOML can write inf and nan. A nan would pass the range test below, because both of its
  // comparisons would be false.
  if (!value || !std::isfinite(*value)) {
    Fail(LineOf(*node), std::string(aKey) + " must be a number");
  }
  // Compared as the float it becomes, so that a limit written out as the shortest text of
  // its float reads back within the limit.
  const float number = static_cast<float>(*value);
  // For example, with a lower limit of 0.1f the text 0.1 is slightly less than the limit as a
  // double, but equal to it as a float.
  if (number < aMin || number > aMax) {
    std::ostringstream range;
    range << aKey << " " << *value << " lies outside " << aMin << " to " << aMax;
    Fail(LineOf(*node), range.str());
  }
  return number;
}

std::string TReader::Text(const toml::table& aTable, const char* aKey,
                          const std::string& aDefault) const {
  const toml::node* node = aTable.get(aKey);
  if (node == nullptr) {
    return aDefault;
  }
  const std::optional<std::string> value = node->value<std::string>();
  if (!value) {
    Fail(LineOf(*node), std::string(aKey) + " must be a text in quotes");
  }
  return *value;
}

TColor TReader::Colour(const toml::table& aTable, TColor aDefault) const {
  const toml::node* node = aTable.get("colour");
  if (node == nullptr) {
    return aDefault;
  }
  const std::string text = Text(aTable, "colour", "");
  unsigned value = 0;
  // The length and the hash are tested first, so the loop sees exactly six digits and value stays
  // within 24 bits.
  bool ok = text.size() == 7 && text[0] == '#';
  for (size_t i = 1; ok && i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    // A bad digit is -1, which makes value meaningless, but ok is then false: the loop ends and
    // Fail is called before value is used.
    ok = digit >= 0;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  if (!ok) {
    Fail(LineOf(*node), "colour \"" + text + "\" is not #RRGGBB");
  }
  // "#FF8000" gives value 0xFF8000, which splits into 255, 128 and 0.
  return RGBColor(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

TFinish TReader::Finish(const toml::table& aTable, TFinish aDefault) const {
  const toml::node* node = aTable.get("material");
  if (node == nullptr) {
    return aDefault;
  }
  TFinish finish = aDefault;
  const std::string name = Text(aTable, "material", "");
  if (!FinishFromName(name, finish)) {
    Fail(LineOf(*node), "unknown material \"" + name + "\" (matte, glossy or metal)");
  }
  return finish;
}

// Picks the mass from the mass key, else from the density times aVolume, else aDefaultMass. The
// node it came from is kept in from, so that a range error points at the line to change, or at the
// part's table where neither key is given.
float TReader::Mass(const toml::table& aTable, double aVolume, float aDefaultMass) const {
  const toml::node* mass = aTable.get("mass");
  const toml::node* density = aTable.get("density");
  if (mass != nullptr && density != nullptr) {
    Fail(LineOf(*density), "give mass or density, not both");
  }
  float value = aDefaultMass;
  const toml::node* from = mass;
  if (mass != nullptr) {
    value = Number(aTable, "mass", 0.0f, kMinPartMass, kMaxPartMass);
  } else if (density != nullptr) {
    value = RoundedMass(aVolume * Number(aTable, "density", 0.0f, 1.0f, 20000.0f));
    from = density;
  } else {
    from = nullptr;
  }
  // A mass written in the file has already passed this range in Number. The test is for the other
  // two sources: a density within its own limits can still give a mass outside these for a very
  // small or large shape, and so can the default density.
  if (value < kMinPartMass || value > kMaxPartMass) {
    std::ostringstream message;
    message << "the mass " << value << " kg lies outside " << kMinPartMass << " to "
            << kMaxPartMass;
    Fail(from != nullptr ? LineOf(*from) : LineOf(aTable), message.str());
  }
  return value;
}

void TReader::ReadShape(const std::string& aName, const toml::table& aTable,
                        TMobileDesign& aDesign) {
  CheckKeys(aTable, {"shape", "size", "colour", "material", "air", "mass", "density"});
  TDesignShape shape;
  shape.name = aName;
  shape.line = LineOf(aTable);
  const toml::node* kind = aTable.get("shape");
  // The kind is the one key of a shape without a default; the others keep the values TDesignShape
  // starts with, or for the mass one worked out from the volume.
  if (kind == nullptr) {
    Fail(shape.line, "shape \"" + aName + "\" needs shape = ball, disc, ring, wing or leaf");
  }
  const std::string kindName = Text(aTable, "shape", "");
  if (!ShapeKindFromName(kindName, shape.kind)) {
    Fail(LineOf(*kind), "unknown shape \"" + kindName + "\" (ball, disc, ring, wing or leaf)");
  }
  shape.size = Number(aTable, "size", shape.size, kMinShapeSize, kMaxShapeSize);
  shape.color = Colour(aTable, shape.color);
  shape.finish = Finish(aTable, shape.finish);
  shape.airResistance = Number(aTable, "air", shape.airResistance, 0.0f, kMaxAirResistance);
  const double volume = PreciseShapeVolume(shape.kind, shape.size);
  shape.mass = Mass(aTable, volume, RoundedMass(volume * kDefaultShapeDensity));
  aDesign.shapes.push_back(shape);
}

// Looks the name up in fNames, which Read has filled completely before the first arm is read.
// Shapes and arms share that map, so the entry found also tells which of the two hangs here.
TDesignEnd TReader::End(const toml::table& aArm, const char* aKey) const {
  const toml::node* node = aArm.get(aKey);
  if (node == nullptr) {
    Fail(LineOf(aArm), std::string("the arm needs ") + aKey + " = the name of a shape or arm");
  }
  const std::string name = Text(aArm, aKey, "");
  const auto found = fNames.find(name);
  if (found == fNames.end()) {
    Fail(LineOf(*node), "no shape or arm is named \"" + name + "\"");
  }
  return found->second;
}

void TReader::ReadArm(const std::string& aName, const toml::table& aTable, TMobileDesign& aDesign) {
  // density is listed although arms refuse it, so that the next test can give its own message
  // instead of "unknown key".
  CheckKeys(aTable, {"kind", "thread", "width", "rise", "colour", "material", "mass", "density",
                     "left", "right"});
  if (aTable.get("density") != nullptr) {
    Fail(LineOf(*aTable.get("density")), "an arm takes a mass, not a density");
  }
  TDesignArm arm;
  arm.name = aName;
  arm.line = LineOf(aTable);
  const std::string kindName = Text(aTable, "kind", "bow");
  if (!ArmKindFromName(kindName, arm.kind)) {
    // The kind node is dereferenced without a null test: this relies on ArmKindFromName knowing
    // the default "bow", so that a failure means the key is present.
    Fail(LineOf(*aTable.get("kind")), "unknown arm kind \"" + kindName + "\" (bow or rod)");
  }
  arm.thread = Number(aTable, "thread", arm.thread, kMinThread, kMaxThread);
  arm.width = Number(aTable, "width", arm.width, kMinArmWidth, kMaxArmWidth);
  arm.rise = arm.kind == akRod ? 0.0f : Number(aTable, "rise", arm.rise, 0.0f, kMaxArmRise);
  // A rod's rise is refused even when it is 0, rather than being ignored.
  if (arm.kind == akRod && aTable.get("rise") != nullptr) {
    Fail(LineOf(*aTable.get("rise")), "a rod has no rise");
  }
  arm.color = Colour(aTable, arm.color);
  arm.finish = Finish(aTable, arm.finish);
  // The volume can be 0 because density was refused above, so Mass does not use it. The default is
  // raised to kMinPartMass, so that a narrow arm with no mass given is not rejected as too light.
  arm.mass = Mass(aTable, 0.0f, std::max(kMinPartMass, DefaultArmMass(arm.width)));
  arm.left = End(aTable, "left");
  arm.right = End(aTable, "right");
  aDesign.arms.push_back(arm);
}

// Walks down from aArm, marking what hangs and failing on a second visit. The caller must already
// have marked aArm itself, and its level is aLevel, 1 for the top arm. A level above
// kMaxDesignLevels fails before its ends are looked at.
int TReader::Hang(const TMobileDesign& aDesign, int aArm, int aLevel, std::vector<bool>& aArmHung,
                  std::vector<bool>& aShapeHung) const {
  const TDesignArm& arm = aDesign.arms[static_cast<size_t>(aArm)];
  if (aLevel > kMaxDesignLevels) {
    Fail(arm.line, "arm \"" + arm.name + "\" hangs deeper than " +
                       std::to_string(kMaxDesignLevels) + " levels");
  }
  int deepest = aLevel;
  for (const TDesignEnd& end : {arm.left, arm.right}) {
    const size_t index = static_cast<size_t>(end.index);
    if (end.isArm) {
      if (aArmHung[index]) {
        Fail(arm.line,
             "arm \"" + aDesign.arms[index].name + "\" is hung twice (from \"" + arm.name + "\")");
      }
      // Marked before the descent, so that a cycle ends the recursion: with a on top, a holding b
      // and b holding a, the visit to b finds a already marked and fails.
      aArmHung[index] = true;
      deepest = std::max(deepest, Hang(aDesign, end.index, aLevel + 1, aArmHung, aShapeHung));
    } else {
      if (aShapeHung[index]) {
        Fail(arm.line, "shape \"" + aDesign.shapes[index].name + "\" is hung twice (from \"" +
                           arm.name + "\")");
      }
      aShapeHung[index] = true;
    }
  }
  return deepest;
}

TMobileDesign TReader::Read(const std::string& aText) {
  // Tested before parsing, so that an oversized text costs no parsing.
  if (aText.size() > kMaxDesignFileSize) {
    Fail(1, "the file is larger than " + std::to_string(kMaxDesignFileSize) + " bytes");
  }
  toml::table root;
  try {
    root = toml::parse(aText, fFileName);
  } catch (const toml::parse_error& error) {
    Fail(static_cast<int>(error.source().begin.line), PlainParseError(error.description()));
  }
  CheckKeys(root, {"name", "top", "arm", "shape"});
  TMobileDesign design;
  design.name = Text(root, "name", "");
  const toml::table* shapes = root["shape"].as_table();
  const toml::table* arms = root["arm"].as_table();
  // A null table can mean a missing key or one of another type. This loop catches the second, such
  // as shape = 3; a missing key passes through to the messages below.
  for (const auto& [key, table] : {std::pair{"shape", shapes}, std::pair{"arm", arms}}) {
    const toml::node* node = root.get(key);
    if (node != nullptr && table == nullptr) {
      Fail(LineOf(*node), std::string(key) + " must be a table such as [" + key + ".NAME]");
    }
  }
  if (arms == nullptr || arms->empty()) {
    Fail(1, "the design has no [arm.NAME]");
  }
  if (shapes == nullptr || shapes->empty()) {
    Fail(1, "the design has no [shape.NAME]");
  }
  // Every name first, so that an arm may name what the file defines after it.
  for (const auto* list : {shapes, arms}) {
    int count = 0;
    for (const auto& [name, node] : InFileOrder(*list)) {
      if (node->as_table() == nullptr) {
        Fail(LineOf(*node), "\"" + name + "\" must be a table");
      }
      // The parser already refuses a name repeated within one table, so this catches a shape and
      // an arm of the same name, which an end could not tell apart.
      if (fNames.count(name) != 0) {
        Fail(LineOf(*node), "the name \"" + name + "\" is used twice");
      }
      // The count restarts for each list and follows the same file order as the reading loops
      // below, so the index is the place where push_back will put the part. Changing one of the
      // two orders alone would make ends point at the wrong parts.
      fNames[name] = TDesignEnd{list == arms, count++};
      fLines[name] = LineOf(*node);
    }
  }
  if (static_cast<int>(shapes->size()) > kMaxDesignShapes) {
    Fail(1, "more than " + std::to_string(kMaxDesignShapes) + " shapes");
  }
  if (static_cast<int>(arms->size()) > kMaxDesignArms) {
    Fail(1, "more than " + std::to_string(kMaxDesignArms) + " arms");
  }
  for (const auto& [name, node] : InFileOrder(*shapes)) {
    ReadShape(name, *node->as_table(), design);
  }
  for (const auto& [name, node] : InFileOrder(*arms)) {
    ReadArm(name, *node->as_table(), design);
  }
  // The top arm: named, or the only one that hangs from no other.
  std::vector<bool> armHung(design.arms.size(), false);
  std::vector<bool> shapeHung(design.shapes.size(), false);
  const toml::node* top = root.get("top");
  if (top != nullptr) {
    const std::string name = Text(root, "top", "");
    const auto found = fNames.find(name);
    if (found == fNames.end() || !found->second.isArm) {
      Fail(LineOf(*top), "top = \"" + name + "\" names no arm");
    }
    design.top = found->second.index;
  } else {
    std::vector<bool> named(design.arms.size(), false);
    for (const TDesignArm& arm : design.arms) {
      for (const TDesignEnd& end : {arm.left, arm.right}) {
        if (end.isArm) {
          named[static_cast<size_t>(end.index)] = true;
        }
      }
    }
    design.top = -1;
    for (size_t i = 0; i < named.size(); ++i) {
      // The first arm that no other arm names becomes the top. If there are more, the walk does
      // not reach them, and they are reported below as hanging from nothing.
      if (!named[i] && design.top < 0) {
        design.top = static_cast<int>(i);
      }
    }
    if (design.top < 0) {
      Fail(design.arms.front().line, "every arm hangs from another: give top = \"NAME\"");
    }
  }
  // The top arm hangs from the ceiling, so it counts as hung before the walk; an arm further down
  // that names it then fails as hanging it twice.
  armHung[static_cast<size_t>(design.top)] = true;
  Hang(design, design.top, 1, armHung, shapeHung);
  // The walk marks only what the top arm reaches. What is left unmarked is an arm above a top
  // named in the file, a separate tree, or a ring of arms that hold each other.
  for (size_t i = 0; i < design.arms.size(); ++i) {
    if (!armHung[i]) {
      Fail(design.arms[i].line, "arm \"" + design.arms[i].name + "\" hangs from nothing");
    }
  }
  for (size_t i = 0; i < design.shapes.size(); ++i) {
    if (!shapeHung[i]) {
      Fail(design.shapes[i].line, "shape \"" + design.shapes[i].name + "\" hangs from nothing");
    }
  }
  // LayOutDesign follows the ends without checking them, so this must stay after Hang and the two
  // loops above. A problem found here becomes a warning and the design is still returned.
  if (const auto problem = FindClearanceProblem(design, LayOutDesign(design))) {
    design.warning =
        fFileName + ":" + std::to_string(fLines[problem->first]) + ": warning: " + problem->what;
  }
  return design;
}

}  // namespace

TMobileDesign ReadMobileDesign(const std::string& aText, const std::string& aFileName) {
  return TReader(aFileName).Read(aText);
}

TMobileDesign LoadMobileDesign(const std::string& aFileName) {
  std::error_code error;
  const std::filesystem::path path(
      std::u8string(reinterpret_cast<const char8_t*>(aFileName.data()), aFileName.size()));
  // Tested before opening, because on Linux a folder can open as a stream and would then read as
  // an empty file, with a misleading message about missing arms.
  if (std::filesystem::is_directory(path, error)) {
    throw EDesignError(aFileName + ": this is a folder, not a design file (NAME.mobile)");
  }
  // Cleared so that a value left by an earlier call is not given as the reason; if opening sets
  // none, the message leaves the reason out.
  errno = 0;
  std::ifstream file(aFileName, std::ios::binary);
  if (!file) {
    const int reason = errno;
    throw EDesignError(aFileName + ": the file cannot be read" +
                       (reason != 0 ? " (" + std::string(std::strerror(reason)) + ")" : ""));
  }
  // One byte more than the limit, so that a file that is too large arrives over the limit and is
  // refused by Read, rather than being cut off and parsed as if whole.
  std::string text(kMaxDesignFileSize + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer puts the stream in a failed state, which is expected here;
  // gcount tells how many bytes really came.
  text.resize(static_cast<size_t>(file.gcount()));
  TMobileDesign design = ReadMobileDesign(text, aFileName);
  if (design.name.empty()) {
    // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, which keeps the
    // whole name. "dir/two.mobile" becomes "two", while a file called just ".mobile" keeps its
    // name.
    std::string name = aFileName.substr(aFileName.find_last_of("/\\") + 1);
    const std::string suffix = ".mobile";
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      name.resize(name.size() - suffix.size());
    }
    design.name = name;
  }
  return design;
}

}  // namespace qm::designs
