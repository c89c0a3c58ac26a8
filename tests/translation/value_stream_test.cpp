/*
 * Pins down the byte format of the value stream from both sides: what TValueWriter emits, and what
 * TValueReader accepts or refuses. Most tests walk a table of cases, so a new case is usually just
 * a new row. The writer tests compare exact bytes, then feed those bytes back through a reader and
 * require it to finish at the end of the data. Forms the writer tests do not produce, and
 * malformed input, reach the reader as hand-written bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "translation/value_stream.h"

namespace qm::translation {
namespace {

using TBytes = std::vector<std::uint8_t>;

// Lets a table row put a braced header, such as a type byte and a length, in front of text too
// long or awkward to spell out as bytes.
TBytes Concat(std::initializer_list<TBytes> aParts) {
  TBytes all;
  for (const TBytes& part : aParts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Copies byte by byte without checking the range, so UTF-8 text passes through too: the char
// '\xC3' becomes 0xC3 whether char is signed or not.
TBytes Ascii(const std::string& aText) {
  return TBytes(aText.begin(), aText.end());
}

TEST(ValueWriterTest, IntegersTakeTheSmallestFormThatHoldsThem) {
  struct TCase {
    std::int32_t Value;
    TBytes Bytes;
  };
  // Rows sit on both sides of each size limit. Values are little-endian two's complement: -129 is
  // 0xFF7F in 16 bits, hence 0x7F, 0xFF. The minimum is written as a subtraction because
  // 2147483648 does not fit a 32-bit int.
  const TCase cases[] = {
      {0, {vaInt8, 0x00}},
      {127, {vaInt8, 0x7F}},
      {-128, {vaInt8, 0x80}},
      {128, {vaInt16, 0x80, 0x00}},
      {-129, {vaInt16, 0x7F, 0xFF}},
      {32767, {vaInt16, 0xFF, 0x7F}},
      {-32768, {vaInt16, 0x00, 0x80}},
      {32768, {vaInt32, 0x00, 0x80, 0x00, 0x00}},
      {-32769, {vaInt32, 0xFF, 0x7F, 0xFF, 0xFF}},
      {2147483647, {vaInt32, 0xFF, 0xFF, 0xFF, 0x7F}},
      {-2147483647 - 1, {vaInt32, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    TValueWriter writer;
    writer.WriteInteger(c.Value);
    EXPECT_EQ(writer.Bytes(), c.Bytes);
    TValueReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInteger(), c.Value);
    // Catches a reader that returns the right value but consumes too few bytes.
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(ValueWriterTest, StringsAreShortUtf8OrEmptyWideAsTheirTextNeeds) {
  // 255 is the largest length one byte can hold; 256 is the first that needs the four-byte length,
  // stored as 0x00, 0x01, 0, 0.
  const std::string ascii255(255, 'x');
  const std::string ascii256(256, 'y');
  struct TCase {
    std::string Text;
    TBytes Bytes;
  };
  // Lengths count UTF-8 bytes, not characters: the five-character word with \xC3\xB8 has length 6.
  const TCase cases[] = {
      {"", {vaWString, 0, 0, 0, 0}},
      {"Options", Concat({{vaString, 7}, Ascii("Options")})},
      {ascii255, Concat({{vaString, 255}, Ascii(ascii255)})},
      // Too long for a one-byte length: the four-byte UTF-8 form, although plain ASCII.
      {ascii256, Concat({{vaUTF8String, 0x00, 0x01, 0, 0}, Ascii(ascii256)})},
      {"H\xC3\xB8jde", Concat({{vaUTF8String, 6, 0, 0, 0}, Ascii("H\xC3\xB8jde")})},
      {"\xF0\x9F\x99\x82", Concat({{vaUTF8String, 4, 0, 0, 0}, Ascii("\xF0\x9F\x99\x82")})},
  };
  for (const TCase& c : cases) {
    // Keeps the failure trace short for the texts of 255 and 256 characters.
    SCOPED_TRACE(c.Text.substr(0, 20));
    TValueWriter writer;
    writer.WriteString(c.Text);
    EXPECT_EQ(writer.Bytes(), c.Bytes);
    TValueReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadString(), c.Text);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(ValueReaderTest, ReadsTheOtherStringFormsOfTheFormat) {
  struct TCase {
    const char* Name;
    TBytes Bytes;
    std::string Text;
  };
  // Results are UTF-8 whatever the stored form. Wide lengths count 16-bit units, so the surrogate
  // pair has length 2: 0xD83D, 0xDE42 combine to U+1F642, four bytes in UTF-8. A lone surrogate
  // becomes U+FFFD.
  const TCase cases[] = {
      {"long single-byte string", Concat({{vaLString, 3, 0, 0, 0}, Ascii("abc")}), "abc"},
      {"single-byte characters above ASCII", {vaString, 2, 'F', 0xE9}, "F\xC3\xA9"},
      {"wide string", {vaWString, 2, 0, 0, 0, 'H', 0, 0xF8, 0}, "H\xC3\xB8"},
      {"wide string with a surrogate pair",
       {vaWString, 2, 0, 0, 0, 0x3D, 0xD8, 0x42, 0xDE},
       "\xF0\x9F\x99\x82"},
      {"wide string with an unpaired surrogate",
       {vaWString, 1, 0, 0, 0, 0x3D, 0xD8},
       "\xEF\xBF\xBD"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TValueReader reader(c.Bytes);
    EXPECT_EQ(reader.ReadString(), c.Text);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(ValueReaderTest, ListsNestValuesAndTheReaderKnowsWhereItIs) {
  TValueWriter writer;
  writer.WriteListBegin();
  writer.WriteInteger(2);
  writer.WriteString("a");
  writer.WriteListEnd();
  // The list carries no count; the vaNull after the last item is what ends it.
  EXPECT_EQ(writer.Bytes(), (TBytes{vaList, vaInt8, 2, vaString, 1, 'a', vaNull}));

  TValueReader reader(writer.Bytes());
  // NextValue only peeks: ReadListBegin still finds the vaList byte afterwards.
  EXPECT_EQ(reader.NextValue(), vaList);
  reader.ReadListBegin();
  EXPECT_FALSE(reader.EndOfList());
  EXPECT_EQ(reader.ReadInteger(), 2);
  // One byte for vaList plus two for the small integer.
  EXPECT_EQ(reader.Position(), 3u);
  EXPECT_EQ(reader.ReadString(), "a");
  // EndOfList leaves the terminator in place, so ReadListEnd must still consume it before AtEnd
  // holds.
  EXPECT_TRUE(reader.EndOfList());
  reader.ReadListEnd();
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ValueReaderTest, RefusesWhatIsCutShortOfTheWrongKindOrTooLong) {
  enum TRead { rInteger, rString, rListBegin, rListEnd };
  // Message is a fragment that must occur somewhere in the error text, not the whole text.
  struct TCase {
    const char* Name;
    TBytes Bytes;
    TRead Read;
    std::string Message;
  };
  // The huge wide string claims 0x7FFFFFFF units, whose size in bytes exceeds a signed 32-bit
  // integer, yet must still be reported as too long.
  const TCase cases[] = {
      {"nothing", {}, rInteger, "ends where a value should follow at offset 0"},
      {"cut integer", {vaInt16, 1}, rInteger, "ends inside a value at offset 2"},
      {"string for integer", {vaString, 0}, rInteger, "Expected an integer, found a string"},
      {"unknown type", {99}, rString, "Expected a string, found a value of type 99"},
      {"cut short string", {vaString, 5, 'a'}, rString, "length 5 is longer than the 1 bytes left"},
      {"cut length", {vaUTF8String, 1, 0}, rString, "ends inside a value"},
      {"long UTF-8 string", {vaUTF8String, 9, 0, 0, 0, 'a'}, rString, "length 9 is longer"},
      {"negative length", {vaUTF8String, 0xFF, 0xFF, 0xFF, 0xFF}, rString, "negative length -1"},
      // A wide character is two bytes: three bytes left hold one, not two.
      {"long wide string", {vaWString, 2, 0, 0, 0, 'a', 0, 'b'}, rString, "length 2 is longer"},
      {"huge wide string", {vaWString, 0xFF, 0xFF, 0xFF, 0x7F}, rString, "is longer than the 0"},
      {"integer for list", {vaInt8, 1}, rListBegin, "Expected the beginning of a list"},
      {"string for list end",
       {vaString, 0},
       rListEnd,
       "Expected the end of a list, found a string"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TValueReader reader(c.Bytes);
    try {
      switch (c.Read) {
        case rInteger:
          reader.ReadInteger();
          break;
        case rString:
          reader.ReadString();
          break;
        case rListBegin:
          reader.ReadListBegin();
          break;
        case rListEnd:
          reader.ReadListEnd();
          break;
      }
      // Reached only when the read returned normally. The failure is non-fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "read without an error";
    } catch (const EValueStreamError& error) {
      EXPECT_NE(error.Message().find(c.Message), std::string::npos) << error.Message();
      EXPECT_EQ(error.ClassName(), "EValueStreamError");
    }
  }
}

}  // namespace
}  // namespace qm::translation
