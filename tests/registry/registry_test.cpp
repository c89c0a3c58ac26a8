// The typed settings operations over a real store: raw values of every type written through
// the store, read through the operations; writes read back raw, byte for byte.

#include "registry/registry.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "registry/registry_value.h"
#include "support/test_registry_store.h"

namespace qm::registry {
namespace {

using platform::TRegistryStore;
using Root = TRegistryRoot;
using T = TRegistryType;

// Gives each test a store and a TRegistry on top of it, with one test key under rkCurrentUser that
// is made before the test and removed after it. Raw and ReadRaw go to the store directly, so typed
// reads can be fed exact bytes and typed writes can be checked by theirs.
class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() : store(qm::testing::CreateTestRegistryStore()), registry(*store) {
    path = qm::testing::TestRegistryPath();
    store->CreateKey(Root::rkCurrentUser, path);
  }
  // The body runs before the members are destroyed, so the path is removed while the store still
  // exists.
  ~RegistryTest() override { qm::testing::RemoveTestRegistryPath(path); }

  // A failed ASSERT_TRUE leaves only this function, and the calling test goes on.
  void Raw(const std::string& aName, TRegistryValue aValue) {
    ASSERT_TRUE(store->SetValue(Root::rkCurrentUser, path, aName, aValue)) << aName;
  }
  // An empty aPath means the fixture's own key. The check is an EXPECT because an ASSERT cannot be
  // used in a function that returns a value.
  TRegistryValue ReadRaw(const std::string& aName, const std::string& aPath = {}) {
    TRegistryValue value;
    EXPECT_EQ(store->QueryValue(Root::rkCurrentUser, aPath.empty() ? path : aPath, aName, value),
              TRegistryStore::TQuery::qFound);
    return value;
  }
  // The message of the ERegistryError that aAction raises.
  template <typename F>
  std::string ErrorOf(F aAction) {
    // Only ERegistryError is caught. An action that raises nothing records a failure and gives an
    // empty text, and another exception type passes through to the test framework.
    try {
      aAction();
    } catch (const ERegistryError& e) {
      return e.Message();
    }
    ADD_FAILURE() << "no ERegistryError";
    return {};
  }

  // Declared before registry, which is built from *store: members are made in this order and
  // destroyed in reverse, so the store is there for as long as the TRegistry.
  std::unique_ptr<TRegistryStore> store;
  TRegistry registry;
  std::string path;
};

// Only the type is exchanged after encoding, so an expandable string holds the same bytes as a
// plain one with that text.
TRegistryValue Text(T aType, const std::string& aText) {
  TRegistryValue value = EncodeString(aText);
  value.type = aType;
  return value;
}

// Each stored form is read through all three operations, whichever it was meant for, so a row
// shows the conversions that work and the defaults returned where none does.
TEST_F(RegistryTest, ReadsEveryStoredFormWithItsDefaults) {
  struct Case {
    const char* name;
    TRegistryValue raw;
    // A qword gives its low 32 bits, so 2^32+5 reads as 5. Binary data may be shorter than four
    // bytes, so the byte 7 reads as 7, but nine bytes are too many and give 99.
    std::int32_t integer;  // read with the default 99
    // Integers are not converted, so a dword 2 gives 9.5. Binary bytes are taken as the bits of
    // the float, and text needs a decimal point, so 0,5 gives the default.
    float single;          // read with the default 9.5
    // Binary data gives its whole 16-bit units less the last one, whatever that holds: nine bytes
    // make four units and three characters, the bytes 00 00 80 3E of 0.25 make two units and one
    // zero character, and a single byte makes no unit and an empty text.
    std::string text;      // read with the default "none"
  };
  const Case cases[] = {
      {"minus one", EncodeInteger(-1), -1, 9.5f, "none"},
      {"text 42", Text(T::rtString, "42"), 42, 42.0f, "42"},
      {"text 4x2", Text(T::rtString, "4x2"), 99, 9.5f, "4x2"},
      {"qword 2^32+5", {T::rtQWord, {5, 0, 0, 0, 1, 0, 0, 0}}, 5, 9.5f, "none"},
      {"binary 7", {T::rtBinary, {7}}, 7, std::bit_cast<float>(7u), ""},
      {"nine bytes",
       {T::rtBinary, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
       99,
       9.5f,
       std::string("\x01\0\0", 3)},
      {"dword 2", EncodeInteger(2), 2, 9.5f, "none"},
      {"text true", Text(T::rtString, "true"), 99, 9.5f, "true"},
      {"text 0.5", Text(T::rtString, "0.5"), 99, 0.5f, "0.5"},
      {"text 0,5", Text(T::rtString, "0,5"), 99, 9.5f, "0,5"},
      {"single", EncodeSingle(0.25f), 0x3E800000, 0.25f, std::string(1, '\0')},
      {"expandable", Text(T::rtExpandString, "%TEMP%\\x"), 99, 9.5f, "%TEMP%\\x"},
      {"multi", {T::rtMultiString, {'a', 0, 0, 0, 0, 0}}, 99, 9.5f, "none"},
  };
  for (const Case& c : cases) {
    Raw(c.name, c.raw);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, path, c.name, 99), c.integer);
    EXPECT_EQ(registry.ReadSingle(Root::rkCurrentUser, path, c.name, 9.5f), c.single);
    EXPECT_EQ(registry.ReadString(Root::rkCurrentUser, path, c.name, "none"), c.text);
  }
  // A dword of 2 counts as true, while the text true is no boolean and gives back whichever
  // default is passed.
  EXPECT_TRUE(registry.ReadBool(Root::rkCurrentUser, path, "dword 2", false));
  EXPECT_FALSE(registry.ReadBool(Root::rkCurrentUser, path, "text true", false));
  EXPECT_TRUE(registry.ReadBool(Root::rkCurrentUser, path, "text true", true));
  // Missing values and keys give the defaults.
  EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, path, "absent", 3), 3);
  EXPECT_EQ(registry.ReadString(Root::rkCurrentUser, path + "\\absent", "x", "d"), "d");
}

TEST_F(RegistryTest, WritesStoreTheirFormsByteForByte) {
  registry.WriteInteger(Root::rkCurrentUser, path, "i", -1);
  registry.WriteBool(Root::rkCurrentUser, path, "b", true);
  registry.WriteSingle(Root::rkCurrentUser, path, "s", 0.5f);
  registry.WriteString(Root::rkCurrentUser, path, "t", "Français");
  // Numbers are stored lowest byte first: 0.5f has the bits 0x3F000000 and so becomes 00 00 00 3F
  // below.
  EXPECT_EQ(ReadRaw("i"), (TRegistryValue{T::rtDWord, {0xFF, 0xFF, 0xFF, 0xFF}}));
  EXPECT_EQ(ReadRaw("b"), (TRegistryValue{T::rtDWord, {1, 0, 0, 0}}));
  EXPECT_EQ(ReadRaw("s"), (TRegistryValue{T::rtBinary, {0, 0, 0, 0x3F}}));
  EXPECT_EQ(ReadRaw("t"), EncodeString("Français"));
  EXPECT_EQ(registry.ReadString(Root::rkCurrentUser, path, "t"), "Français");

  // A write under a path that does not exist makes the whole path.
  const std::string deep = path + "\\a\\b\\c";
  registry.WriteInteger(Root::rkCurrentUser, deep, "n", 7);
  EXPECT_EQ(ReadRaw("n", deep), EncodeInteger(7));
}

// Whatever the store is given, it gives back: every type, every byte, strings with line breaks,
// quotes and backslashes, in values of names with the characters a settings file quotes.
TEST_F(RegistryTest, EveryValueReadsBackAsItWasWritten) {
  std::vector<std::uint8_t> everyByte;
  for (int b = 0; b < 256; ++b) {
    everyByte.push_back(static_cast<std::uint8_t>(b));
  }
  const auto text = [](const std::string& aText) { return EncodeString(aText).data; };
  const struct {
    const char* name;
    // Bytes rather than text, because an odd length or the lone surrogate D800 is not valid UTF-16
    // and could not be put in through EncodeString.
    std::vector<std::uint8_t> data;
  } kData[] = {
      {"nothing", {}},
      {"one byte", {0x41}},
      {"every byte", everyByte},
      {"a line feed", text("W\n")},
      {"a carriage return and a line feed", text("a\r\nb")},
      {"a line feed alone", text("\n")},
      {"control characters and a tab", text("\x01\t\x1f")},
      {"quotes and backslashes", text("\"C:\\\" \\")},
      {"a trailing backslash", text("C:\\")},
      {"what looks like hex data", text("=hex:00,\\")},
      {"a name line in a value", text("\"x\"=dword:00000001\n[HKEY_CURRENT_USER\\y]")},
      {"text with no terminating zero", {0x41, 0x00, 0x42, 0x00}},
      {"a zero inside", {0x41, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00}},
      {"an odd length", {0x41, 0x00, 0x42}},
      {"an unpaired surrogate", {0x00, 0xD8, 0x00, 0x00}},
      {"four bytes", {0x78, 0x56, 0x34, 0x12}},
  };
  // Nine types with sixteen data each make 144 values, v0 to v143. Data is not matched to type, so
  // a dword may hold no bytes or 256, and the two numbers cast to T must come back unchanged as
  // well.
  const T kTypes[] = {T::rtNone, T::rtString,      T::rtExpandString, T::rtBinary,  T::rtDWord,
                      T(5),      T::rtMultiString, T::rtQWord,        T(0x12345678)};
  int count = 0;
  for (const T type : kTypes) {
    for (const auto& d : kData) {
      const std::string name = "v" + std::to_string(count++);
      SCOPED_TRACE(std::string(d.name) + " of type " + std::to_string(static_cast<int>(type)));
      const TRegistryValue value{type, d.data};
      Raw(name, value);
      TRegistryValue back = ReadRaw(name);
#ifdef _WIN32
      // The system's registry may end the text of a string type with a zero where it has
      // none (Wine does for some of them); the bytes before it are the ones written.
      const bool stringType =
          type == T::rtString || type == T::rtExpandString || type == T::rtMultiString;
      // Only an excess of exactly two zero bytes is cut off, as when 41 00 42 00 comes back as 41
      // 00 42 00 00 00. Another difference still fails the comparison below.
      if (stringType && back.data.size() == value.data.size() + 2 && back.data.back() == 0 &&
          back.data[back.data.size() - 2] == 0) {
        back.data.resize(value.data.size());
      }
#endif
      EXPECT_EQ(back, value);
    }
  }
  // Values written earlier are all still there.
  EXPECT_EQ(ReadRaw("v0"), (TRegistryValue{T::rtNone, {}}));
  for (const std::string name :
       {"", "@", "a \"quoted\" name", "back\\slash", "=", "[x]", "Dé ü", " spaces ", "tab\there"}) {
    SCOPED_TRACE("the name \"" + name + "\"");
    // The text repeats the name, so the same awkward characters pass through the data too.
    const TRegistryValue value = EncodeString("for " + name);
    Raw(name, value);
    EXPECT_EQ(ReadRaw(name), value);
  }
}

// These reads pass no default, and so raise an error where the reads with one would return it.
TEST_F(RegistryTest, TheFailingReadNamesRootPathAndValue) {
  Raw("number", EncodeInteger(5));
  const std::string missing = path + "\\missing";
  // Key and value are both absent here, and the message names the key alone.
  EXPECT_EQ(ErrorOf([&] { registry.ReadString(Root::rkCurrentUser, missing, "DataPath"); }),
            "Unable to open key \"HKEY_CURRENT_USER\\" + missing + "\" for read");
  EXPECT_EQ(ErrorOf([&] { registry.ReadString(Root::rkCurrentUser, path, "DataPath"); }),
            "Unable to open key \"HKEY_CURRENT_USER\\" + path + "\" and access value \"DataPath\"");
  // The value exists but is a dword, which ReadString with a default would answer with that
  // default.
  EXPECT_EQ(ErrorOf([&] { registry.ReadString(Root::rkCurrentUser, path, "number"); }),
            "\"HKEY_CURRENT_USER\\" + path + "\\number\" is of wrong kind or size");
}

}  // namespace
}  // namespace qm::registry
