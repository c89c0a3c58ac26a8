// UTF-8 and UTF-16 into each other: well-formed text both ways, and every kind of broken
// input becoming one U+FFFD per broken unit.

#include "base/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(Utf, WellFormedTextGoesBothWaysUnchanged) {
  struct TCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // The rows sit at the edges of each encoded length. For U+1F600, taking off 0x10000 leaves
  // 0xF600, which splits into the units D83D and DE00. Literals are broken after a hex escape
  // where the next letter would be read as part of it.
  const TCase kCases[] = {
      {"empty", "", u""},
      {"ASCII", "Dansk 1", u"Dansk 1"},
      {"two bytes",
       "Fran\xC3\xA7"
       "ais",
       u"Fran\u00E7ais"},
      {"three bytes", "\xE2\x80\x99", u"\u2019"},
      {"last of the basic plane", "\xEF\xBF\xBF", u"\uFFFF"},
      {"beyond the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    // Both directions are checked because these rows must survive the round trip unchanged.
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  }
}

TEST(Utf, BrokenUtf8BecomesReplacementCharacters) {
  struct TCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // Each byte of a bad sequence counts on its own, so E2 80 at the end gives two replacements,
  // while the z after a lone C3 is kept. C0 AF would spell a slash in too many bytes, ED A0 80
  // would be the surrogate D800, and F4 90 80 80 would be U+110000.
  const TCase kCases[] = {
      {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"lead byte without its continuation", "a\xC3z",
       u"a\uFFFD"
       "z"},
      {"sequence cut at the end", "a\xE2\x80", u"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"byte 0xFF", "\xFF", u"\uFFFD"},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // One direction is enough: a replacement character no longer tells which byte it stands for.
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
  struct TCase {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  };
  const TCase kCases[] = {
      {"high surrogate at the end", std::u16string(u"a") + char16_t(0xD83D), "a\xEF\xBF\xBD"},
      {"low surrogate alone", std::u16string(1, char16_t(0xDE00)) + u"b",
       "\xEF\xBF\xBD"
       "b"},
      {"two high surrogates, then a low one",
       std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"reversed pair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
       "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  }
}

TEST(Utf, RegistryBytesAreLittleEndianUnitsWithATerminatingNul) {
  // An empty text still has its terminator, two zero bytes.
  EXPECT_EQ(Utf8ToUtf16Bytes(""), (std::vector<std::uint8_t>{0, 0}));
  // ç is the unit 00E7, written E7 00, and the second character is the pair D83D DE00, written 3D
  // D8 00 DE. The terminator follows.
  EXPECT_EQ(Utf8ToUtf16Bytes("\xC3\xA7\xF0\x9F\x98\x80"),
            (std::vector<std::uint8_t>{0xE7, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
}

}  // namespace
}  // namespace qm
