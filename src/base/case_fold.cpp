#include "base/case_fold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace qm {

namespace {

struct TFolding {
  char32_t from;
  char32_t to;
};

constexpr TFolding kFoldings[] = {
#include "base/case_fold_table.inc"
};

// The character at aPos of a UTF-8 text, moving aPos past it. A byte that starts no
// well-formed character (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate) is taken alone; such bytes are kept apart from real characters above U+10FFFF.
char32_t NextCharacter(std::string_view aText, size_t& aPos) {
  const auto byte = [&aText](size_t i) { return static_cast<std::uint8_t>(aText[i]); };
  const std::uint8_t lead = byte(aPos);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++aPos;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  }
  bool wellFormed = length > 0 && aPos + static_cast<size_t>(length) <= aText.size();
  for (int i = 1; wellFormed && i < length; ++i) {
    const std::uint8_t next = byte(aPos + static_cast<size_t>(i));
    wellFormed = (next & 0xC0) == 0x80;
    value = (value << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  wellFormed = wellFormed && value >= kSmallest[length] && value <= 0x10FFFF &&
               !(value >= 0xD800 && value <= 0xDFFF);
  if (!wellFormed) {
    ++aPos;
    return 0x110000 + lead;
  }
  aPos += static_cast<size_t>(length);
  return value;
}

}  // namespace

char32_t FoldCase(char32_t aCharacter) {
  const auto* end = std::end(kFoldings);
  const auto* at = std::lower_bound(
      std::begin(kFoldings), end, aCharacter,
      [](const TFolding& aFolding, char32_t aValue) { return aFolding.from < aValue; });
  return at != end && at->from == aCharacter ? at->to : aCharacter;
}

int CompareFoldedText(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = FoldCase(NextCharacter(a, i));
    const char32_t y = FoldCase(NextCharacter(b, j));
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  if (i < a.size()) {
    return 1;
  }
  return j < b.size() ? -1 : 0;
}

bool SameFoldedText(std::string_view a, std::string_view b) {
  return CompareFoldedText(a, b) == 0;
}

}  // namespace qm
