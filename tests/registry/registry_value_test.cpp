/*
 * Converts integers, booleans, singles and strings to typed registry bytes and back, with no store
 * involved. The encoders fix the exact bytes, the decoders are given well-formed and odd values,
 * and a round trip ties the two together. A decoder answers nullopt for a form it does not accept,
 * which is distinct from a zero or an empty string.
 */
#include "registry/registry_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace qm::registry {
namespace {

using Bytes = std::vector<std::uint8_t>;
using T = TRegistryType;

// A string form holding aText as UTF-16 with its terminator.
TRegistryValue Text(T aType, const std::string& aText) {
  TRegistryValue value = EncodeString(aText);
  value.type = aType;
  return value;
}

// Bytes go lowest first, so 0x01020304 becomes 4, 3, 2, 1. Strings are UTF-16 with a two-byte
// terminator: "é" takes the bytes E9 00, and an empty string still takes two bytes.
TEST(RegistryValue, WritesEachKindInItsStoredForm) {
  EXPECT_EQ(EncodeInteger(-1), (TRegistryValue{T::rtDWord, {0xFF, 0xFF, 0xFF, 0xFF}}));
  EXPECT_EQ(EncodeInteger(0x01020304), (TRegistryValue{T::rtDWord, {4, 3, 2, 1}}));
  EXPECT_EQ(EncodeBoolean(true), (TRegistryValue{T::rtDWord, {1, 0, 0, 0}}));
  EXPECT_EQ(EncodeBoolean(false), (TRegistryValue{T::rtDWord, {0, 0, 0, 0}}));
  EXPECT_EQ(EncodeSingle(0.5f), (TRegistryValue{T::rtBinary, {0x00, 0x00, 0x00, 0x3F}}));
  EXPECT_EQ(EncodeString("Dé"), (TRegistryValue{T::rtString, {'D', 0, 0xE9, 0, 0, 0}}));
  EXPECT_EQ(EncodeString(""), (TRegistryValue{T::rtString, {0, 0}}));
}

TEST(RegistryValue, ReadsIntegersFromEveryAcceptedForm) {
  struct Case {
    const char* what;
    TRegistryValue value;
    std::optional<std::int32_t> expected;
  };
  // Binary forms of up to eight bytes are read with missing high bytes as zero, and the low 32
  // bits are kept: 2^32 + 5 gives 5, as a qword or as text. Nine bytes are refused. A "$" starts a
  // hexadecimal number, so "$1F" is 1 * 16 + 15 = 31.
  const Case cases[] = {
      {"dword -1", EncodeInteger(-1), -1},
      {"text 42", Text(T::rtString, "42"), 42},
      {"expandable text -7", Text(T::rtExpandString, "-7"), -7},
      {"hex text", Text(T::rtString, "$1F"), 31},
      {"text 4x2", Text(T::rtString, "4x2"), std::nullopt},
      {"empty text", Text(T::rtString, ""), std::nullopt},
      {"text of 2^32 + 5", Text(T::rtString, "4294967301"), 5},
      {"qword 2^32 + 5", {T::rtQWord, {5, 0, 0, 0, 1, 0, 0, 0}}, 5},
      {"one-byte binary 7", {T::rtBinary, {7}}, 7},
      {"eight-byte binary", {T::rtBinary, {1, 0, 0, 0, 0, 0, 0, 0}}, 1},
      {"nine-byte binary", {T::rtBinary, {1, 0, 0, 0, 0, 0, 0, 0, 0}}, std::nullopt},
      {"empty dword", {T::rtDWord, {}}, 0},
      {"multi-string", {T::rtMultiString, {'4', 0, 0, 0, 0, 0}}, std::nullopt},
      {"no type", {T::rtNone, {}}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeInteger(c.value), c.expected) << c.what;
  }
}

TEST(RegistryValue, ReadsSinglesFromBinaryAndDecimalText) {
  struct Case {
    const char* what;
    TRegistryValue value;
    std::optional<float> expected;
  };
  // The type decides, not the bits: 1056964608 is 0x3F000000, the bits of 0.5, but a dword is
  // refused. Short binary is filled up with zeros, so 00 00 80 becomes 0x00800000, the smallest
  // normal single. Five bytes are refused although the first four hold 0.5.
  const Case cases[] = {
      {"binary 0.5", EncodeSingle(0.5f), 0.5f},
      {"binary -12.25", EncodeSingle(-12.25f), -12.25f},
      {"text 0.5", Text(T::rtString, "0.5"), 0.5f},
      {"text 1e2", Text(T::rtExpandString, "1e2"), 100.0f},
      {"text 0,5", Text(T::rtString, "0,5"), std::nullopt},
      {"text 0.5 with a tail", Text(T::rtString, "0.5m"), std::nullopt},
      {"dword", EncodeInteger(1056964608), std::nullopt},
      {"five-byte binary", {T::rtBinary, {0, 0, 0, 0x3F, 0}}, std::nullopt},
      {"three-byte binary", {T::rtBinary, {0, 0, 0x80}}, 1.17549435e-38f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeSingle(c.value), c.expected) << c.what;
  }
}

TEST(RegistryValue, ReadsStringsUpToTheLastSlot) {
  EXPECT_EQ(DecodeString(EncodeString("Français")), "Français");
  EXPECT_EQ(DecodeString(Text(T::rtExpandString, "%SystemRoot%\\x")), "%SystemRoot%\\x");
  // Binary: s / 2 - 1 characters, the last slot taken as the terminator whatever it holds.
  EXPECT_EQ(DecodeString({T::rtBinary, {'a', 0, 'b', 0, 'c', 0}}), "ab");
  // Five bytes give 5 / 2 - 1 = 1 character; the odd byte at the end is dropped.
  EXPECT_EQ(DecodeString({T::rtBinary, {'a', 0, 'b', 0, 'c'}}), "a");
  // Here the count would fall below zero, and the result is an empty string, not a refusal.
  EXPECT_EQ(DecodeString({T::rtBinary, {'a'}}), "");
  EXPECT_EQ(DecodeString({T::rtString, {}}), "");
  // A character outside the basic plane and an unpaired surrogate.
  EXPECT_EQ(DecodeString(EncodeString("\xF0\x9F\x8C\xAC")), "\xF0\x9F\x8C\xAC");
  // The unit 0xD800 has no partner, so it becomes U+FFFD, and the "x" after it is still read.
  EXPECT_EQ(DecodeString({T::rtString, {0x00, 0xD8, 'x', 0, 0, 0}}), "\xEF\xBF\xBDx");
  EXPECT_EQ(DecodeString(EncodeInteger(5)), std::nullopt);
  EXPECT_EQ(DecodeString({T::rtMultiString, {'a', 0, 0, 0, 0, 0}}), std::nullopt);
}

TEST(RegistryValue, ValuesSurviveTheRoundTrip) {
  // The lowest integer is written as a subtraction because 2147483648 does not fit an int before
  // the minus is applied.
  for (std::int32_t i : {0, 1, -1, 2147483647, -2147483647 - 1}) {
    EXPECT_EQ(DecodeInteger(EncodeInteger(i)), i);
  }
  for (float f : {0.0f, -0.0f, 0.1f, 3.4e38f, -1e-30f}) {
    const std::optional<float> back = DecodeSingle(EncodeSingle(f));
    ASSERT_TRUE(back.has_value());
    // -0.0f equals 0.0f, so the comparison below would not notice a lost sign.
    EXPECT_EQ(std::signbit(*back), std::signbit(f));
    EXPECT_EQ(*back, f);
  }
  EXPECT_EQ(DecodeInteger(EncodeBoolean(true)), 1);
}

}  // namespace
}  // namespace qm::registry
