#pragma once

#include <string_view>

namespace qm {

// The character that Unicode's simple case folding gives for aCharacter ('A' and 'a' give
// 'a', 'Ç' gives 'ç', 'Σ' gives 'σ'); every other character is its own.
char32_t FoldCase(char32_t aCharacter);

// Two UTF-8 texts compared character by character after case folding: negative, 0 or positive
// as a sorts before, with or after b. The order is that of the folded code points, the same on
// every machine and under every locale. A byte that is no part of a well-formed UTF-8
// character counts as a character of its own value.
int CompareFoldedText(std::string_view a, std::string_view b);
// Equal but for the case of their letters, for all of Unicode.
bool SameFoldedText(std::string_view a, std::string_view b);

}  // namespace qm
