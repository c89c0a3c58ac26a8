/*
 * Checks three text helpers through tables and direct calls: comparison without regard to case,
 * decoding of bytes by their byte order mark, and the search for a whole word in a list. Odd input
 * such as stray bytes, lone surrogates, empty strings and a null list is tested beside the
 * ordinary cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/case_fold.h"
#include "base/strings.h"
#include "base/utf.h"

namespace qm {
namespace {

TEST(CaseFold, NamesCompareWithoutRegardToCaseForAllOfUnicode) {
  struct TCase {
    const char* a;
    const char* b;
    int order;
  };
  // The order is the sign of the first difference after folding. In the Straße row the first four
  // letters match, then ß (U+00DF) stands against s (U+0073), which gives 1.
  const TCase kCases[] = {
      {"Français", "FRANÇAIS", 0},
      {"Øjenhøjde", "ØJENHØJDE", 0},
      {"ΣΊΣΥΦΟΣ", "σίσυφος", 0},        // final sigma too
      {"Ǆ", "ǆ", 0},                    // a letter with a title case between
      {"\U00010400", "\U00010428", 0},  // beyond the basic plane (Deseret)
      {"Straße", "STRASSE", 1},         // one letter becomes two only in full folding
      {"\u0130", "i", 1},               // Turkish dotted I folds by locale only
      {"a", "B", -1},
      {"Été", "f", 1},  // é after f, as the code points say
      {"abc", "ABCD", -1},
      {"", "", 0},
      {"\xFF", "\xFF", 0},  // bytes of no character count as themselves
      {"\xC3", "\xC3\xA9", 1},
      {"x\xC3", "X\xC3", 0},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(CompareFoldedText(c.a, c.b), c.order);
    // Swapping the arguments must flip the sign, so each row checks both directions.
    EXPECT_EQ(CompareFoldedText(c.b, c.a), -c.order);
    EXPECT_EQ(SameFoldedText(c.a, c.b), c.order == 0);
  }
  EXPECT_EQ(FoldCase(U'Ç'), U'ç');
  EXPECT_EQ(FoldCase(U'ç'), U'ç');
  EXPECT_EQ(FoldCase(U'1'), U'1');
}

TEST(MarkedText, ByteOrderMarksChooseTheEncoding) {
  struct TCase {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // Rows with zero bytes give their length, as the string would otherwise end at the first one. In
  // the first row the units D801 and DC01 join to 0x10000 + 0x400 + 1 = U+10401.
  const TCase kCases[] = {
      {"UTF-16LE",
       std::string("\xFF\xFE"
                   "F\0\xE7\0\r\0\n\0=\0\x01\xD8\x01\xDC",
                   16),
       "F\u00E7\r\n=\U00010401"},
      {"UTF-16BE", std::string("\xFE\xFF\0F\0\xE7", 6), "F\u00E7"},
      {"UTF-16LE, odd last byte", std::string("\xFF\xFEO\0K", 5), "O"},
      {"UTF-16LE, lone surrogate", std::string("\xFF\xFE\x00\xD8", 4), "\uFFFD"},
      {"UTF-8 with its mark", "\xEF\xBB\xBFItems\tDansk", "Items\tDansk"},
      {"no mark", "Items\tDansk\r\n", "Items\tDansk\r\n"},
      {"empty", "", ""},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeMarkedText(c.bytes), c.text);
  }
}

TEST(ListsWord, FindsWholeWordsOfABlankSeparatedList) {
  // The longer name ending in _tear stands before the one it begins with, so a search that gives
  // up at its first partial match would miss the whole word.
  const char* kList = "WGL_ARB_pixel_format WGL_EXT_swap_control_tear WGL_EXT_swap_control";
  EXPECT_TRUE(ListsWord(kList, "WGL_EXT_swap_control"));
  EXPECT_TRUE(ListsWord(kList, "WGL_ARB_pixel_format"));
  EXPECT_FALSE(ListsWord(kList, "WGL_ARB_pixel"));
  EXPECT_FALSE(ListsWord(kList, "EXT_swap_control"));
  EXPECT_FALSE(ListsWord("WGL_EXT_swap_control_tear", "WGL_EXT_swap_control"));
  // A null list holds no words, and an empty word is not found in any position.
  EXPECT_FALSE(ListsWord(nullptr, "WGL_EXT_swap_control"));
  EXPECT_FALSE(ListsWord(kList, ""));
}

}  // namespace
}  // namespace qm
