/*
 * Writes a double as decimal text after a pattern of 0, #, comma and point. The pattern is parsed
 * first, so an unsupported one throws even for NaN or infinity. The magnitude is then spelled out
 * in digits, rounded as text and trimmed or padded to the pattern. The sign and the separators
 * from the settings go in last.
 */
#include "base/format_float.h"

#include <array>
#include <charconv>
#include <cmath>

#include "base/strings.h"

namespace qm {

namespace {

struct TPattern {
  int IntegerDigits = 0;  // digits always written before the point
  bool Grouped = false;
  int FractionDigits = 0;  // places after the point
  int FractionZeros = 0;   // of which always written
};

TPattern ParsePattern(const std::string& aFormat) {
  TPattern pattern;
  bool fraction = false;
  bool zeroSeen = false;
  for (const char c : aFormat) {
    if (c == '.' && !fraction) {
      fraction = true;
    } else if (c == ',' && !fraction) {
      pattern.Grouped = true;
    } else if (c == '0' || c == '#') {
      if (fraction) {
        ++pattern.FractionDigits;
        if (c == '0') {
          // The last 0 decides, so a # before it is forced as well: "0.0#" always writes one
          // place, "0.#0" two.
          pattern.FractionZeros = pattern.FractionDigits;
        }
      } else {
        // Places count from the first 0 onwards, so "#,##0" asks for one digit at least.
        zeroSeen = zeroSeen || c == '0';
        if (zeroSeen) {
          ++pattern.IntegerDigits;
        }
      }
    } else {
      throw EConvertError("The number format '" + aFormat + "' is not supported");
    }
  }
  return pattern;
}

// Adds one to the decimal digits in aDigits; true when a digit more is needed in front.
bool IncrementDigits(std::string& aDigits) {
  for (auto digit = aDigits.rbegin(); digit != aDigits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  // Every digit was 9 and is now 0, so the caller puts a 1 in front.
  return true;
}

}  // namespace

std::string FormatFloat(const std::string& aFormat, double aValue,
                        const TFormatSettings& aSettings) {
  const TPattern pattern = ParsePattern(aFormat);
  if (std::isnan(aValue)) {
    return "NAN";
  }
  if (std::isinf(aValue)) {
    return aValue < 0 ? "-INF" : "INF";
  }

  // The digits of the magnitude, exact well past the places kept; the first digit beyond them
  // decides the rounding.
  constexpr int kGuardDigits = 20;
  std::array<char, 400> buffer{};
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(aValue),
                    std::chars_format::fixed, pattern.FractionDigits + kGuardDigits);
  const std::string text(buffer.data(), written.ptr);
  // The guard digits ensure that there is a point to find, even when the pattern keeps no places.
  const auto point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string fraction = text.substr(point + 1);
  // Decides on the stored value: 2.675 is held as 2.67499..., so two places give 2.67.
  const bool roundUp = fraction[static_cast<size_t>(pattern.FractionDigits)] >= '5';
  fraction.resize(static_cast<size_t>(pattern.FractionDigits));
  if (roundUp) {
    // Joined so that a carry can cross the point: 9.96 to one place turns "99" into "100", split
    // again as "10" and "0". The integer part is cut first, while fraction still has its old
    // length.
    std::string digits = integer + fraction;
    if (IncrementDigits(digits)) {
      digits.insert(digits.begin(), '1');
    }
    integer = digits.substr(0, digits.size() - fraction.size());
    fraction = digits.substr(digits.size() - fraction.size());
  }

  while (static_cast<int>(fraction.size()) > pattern.FractionZeros && fraction.back() == '0') {
    fraction.pop_back();
  }
  // Tested after rounding, so that -0.001 under "0.00" gives "0.00" without a minus.
  const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  const auto significant = integer.find_first_not_of('0');
  // Drops even a lone zero, so "#.##" writes 0.5 as ".5"; the padding below restores the digits
  // the pattern demands.
  integer = significant == std::string::npos ? "" : integer.substr(significant);
  if (static_cast<int>(integer.size()) < pattern.IntegerDigits) {
    integer.insert(0, static_cast<size_t>(pattern.IntegerDigits) - integer.size(), '0');
  }

  std::string result = aValue < 0 && !zero ? "-" : "";
  for (size_t i = 0; i < integer.size(); ++i) {
    // A separator goes in wherever a multiple of three digits remains: 1234567 is split before the
    // 2 and the 5.
    if (pattern.Grouped && i > 0 && (integer.size() - i) % 3 == 0) {
      result += aSettings.ThousandSeparator;
    }
    result += integer[i];
  }
  if (!fraction.empty()) {
    result += aSettings.DecimalSeparator;
    result += fraction;
  }
  return result;
}

}  // namespace qm
