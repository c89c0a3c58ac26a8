#pragma once

#include <string>

namespace qm {

// The characters numbers are written with: the decimal separator and the one between groups of
// three digits (empty for none). Either may be longer than one byte (UTF-8).
struct TFormatSettings {
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
};

// aValue written as the pattern aFormat says. A pattern is digit places, "0" for a digit that
// is always written and "#" for one written only when needed, optionally followed by "." and
// more digit places for the fraction; a "," among the places before the point separates the
// integer part into groups of three digits. The fraction is rounded (halves away from zero) to
// as many digits as it has places; its trailing zeros beyond the last "0" are left out, and so
// is the separator when no fraction digit remains. A value that rounds to zero has no sign.
// Other patterns (sections, exponents, quoted text) raise EConvertError.
//   FormatFloat("#,###,##0.##", -1234.5, {".", ","}) == "-1,234.5"
std::string FormatFloat(const std::string& aFormat, double aValue,
                        const TFormatSettings& aSettings);

}  // namespace qm
