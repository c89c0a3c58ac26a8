#include "base/strings.h"

namespace qm {

namespace {
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

std::string IncludeTrailingDelimiter(std::string aFolder, char aDelimiter) {
  if (aFolder.empty() || aFolder.back() != aDelimiter) {
    aFolder += aDelimiter;
  }
  return aFolder;
}

std::string AppendFolder(const std::string& aFolder, const std::string& aPart, char aDelimiter) {
  return IncludeTrailingDelimiter(aFolder + aPart, aDelimiter);
}

}  // namespace qm
