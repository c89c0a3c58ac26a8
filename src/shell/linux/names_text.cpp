/*
 * Joins names into one phrase for display: NamesText sorts its own copy of the list, so the
 * caller's order is untouched, and ListText puts in the separators.
 */
#include "shell/linux/names_text.h"

#include <algorithm>
#include <cctype>

namespace qm::shell {

std::string ListText(const std::vector<std::string>& aItems, const char* aLast) {
  std::string text;
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (i > 0) {
      text += i + 1 == aItems.size() ? aLast : ", ";
    }
    text += aItems[i];
  }
  return text;
}

std::string NamesText(std::vector<std::string> aNames) {
  std::sort(aNames.begin(), aNames.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      // tolower takes only unsigned char values or EOF, hence the casts before each call.
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  });
  return aNames.empty() ? "none" : ListText(aNames);
}

}  // namespace qm::shell
