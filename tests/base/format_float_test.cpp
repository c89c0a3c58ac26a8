// Numbers written by a pattern of digit places, with the separators given.

#include "base/format_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/strings.h"

namespace qm {
namespace {

// Each row goes through FormatFloat once. In the patterns a 0 keeps its place and a # drops an
// unneeded zero, so 1.5 gives 1.50 with 0.00 while 2 gives plain 2 with two # decimals.
TEST(FormatFloatTest, NumbersAreWrittenAsThePatternSaysWithTheSeparatorsGiven) {
  struct TCase {
    const char* format;
    double value;
    TFormatSettings settings;
    const char* text;
  };
  const TFormatSettings english{".", ","};
  const TFormatSettings german{",", "."};
  // U+2019 takes three bytes in UTF-8, so this row fails if a separator is handled as a single
  // char.
  const TFormatSettings swiss{".", "\u2019"};
  // Rows with an f suffix widen a float to double: 0.1f is about 0.1000000015 and must still come
  // out as 0.1. The value 0.125 is exact in binary and therefore a true half. Rounding 999.996
  // carries into a new digit, which needs its group separator too.
  const TCase cases[] = {
      {"#,###,##0", 1000, english, "1,000"},
      {"#,###,##0", 359, english, "359"},
      {"#,###,##0.##", -1.25, english, "-1.25"},
      {"#,###,##0.##", 0.1f, english, "0.1"},
      {"#,###,##0.##", 2, english, "2"},
      {"#,###,##0.##", -0.15f, english, "-0.15"},
      {"#,###,##0", 1000, german, "1.000"},
      {"#,###,##0.##", -1.25, german, "-1,25"},
      {"#,###,##0.##", 0.1f, german, "0,1"},
      {"#,###,##0.##", -0.15f, german, "-0,15"},
      {"#,###,##0.#", 1234567.25, swiss, "1\u2019234\u2019567.3"},
      {"#,###,##0.##", 0, english, "0"},
      {"#,###,##0.##", -0.001, english, "0"},    // rounds to zero: no sign
      {"#,###,##0.##", 0.125, english, "0.13"},  // halves away from zero
      {"#,###,##0.##", -0.125, english, "-0.13"},
      {"#,###,##0.##", 999.996, english, "1,000"},
      {"#,###,##0.##", 999999.999, english, "1,000,000"},
      {"#,###,##0", 2.5, english, "3"},
      {"#,###,##0", -1234567, english, "-1,234,567"},
      {"0.00", 1.5, english, "1.50"},
      {"000", 7, english, "007"},
      {"#.##", 0.5, english, ".5"},
      {"#,##0.0#", 1234.5678, german, "1.234,57"},
      {"#,###,##0.###", 1.0005f, english, "1"},  // 1.0005f lies just below 1.0005
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
    EXPECT_EQ(FormatFloat(c.format, c.value, c.settings), c.text);
  }
  // Values that are not finite have no digits to place, so they give fixed words whatever the
  // pattern says.
  EXPECT_EQ(FormatFloat("#,##0", std::nan(""), english), "NAN");
  EXPECT_EQ(FormatFloat("#,##0", -HUGE_VAL, english), "-INF");
}

TEST(FormatFloatTest, PatternsBeyondDigitPlacesAreRefused) {
  // One pattern each for an exponent, a second section, quoted text and a percent sign. They must
  // throw instead of being written in part.
  for (const char* format : {"0.00E+00", "#,##0;(#,##0)", "'value' 0", "0 %"}) {
    SCOPED_TRACE(format);
    EXPECT_THROW(FormatFloat(format, 1, TFormatSettings{}), EConvertError);
  }
}

}  // namespace
}  // namespace qm
