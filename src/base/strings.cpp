/*
 * Small text helpers that work byte by byte and give case to ASCII letters only, so the other
 * bytes of UTF-8 text keep their values. Changed text comes back as a new string. StrToInt64
 * reports bad input by raising EConvertError, while the comparison and the list search answer with
 * a plain bool.
 */
#include "base/strings.h"

#include <cctype>
#include <charconv>

namespace qm {

namespace {
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsBlankOrControl(char c) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be negative
  // and be trimmed as a control character.
  return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

std::string Trim(std::string_view aText) {
  size_t first = 0;
  size_t last = aText.size();
  while (first < last && IsBlankOrControl(aText[first])) {
    ++first;
  }
  while (last > first && IsBlankOrControl(aText[last - 1])) {
    --last;
  }
  return std::string(aText.substr(first, last - first));
}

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

std::int64_t StrToInt64(const std::string& aText) {
  std::int64_t value = 0;
  const char* first = aText.data();
  const char* last = first + aText.size();
  const char* digits = first != last && (*first == '+' || *first == '-') ? first + 1 : first;
  // from_chars takes a minus sign but no plus sign.
  const char* start = *first == '+' ? digits : first;
  const auto [end, error] = std::from_chars(start, last, value);
  // The isdigit test turns down "+-5": the plus is skipped, and from_chars alone would read the
  // rest as -5. Testing digits == last first keeps an empty text or a lone sign from reaching that
  // dereference.
  if (digits == last || error != std::errc() || end != last ||
      !std::isdigit(static_cast<unsigned char>(*digits))) {
    throw EConvertError("'" + aText + "' is not a valid integer value");
  }
  return value;
}

std::string UpperCase(std::string aText) {
  for (char& c : aText) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return aText;
}

std::string EndSentence(std::string aText) {
  if (aText.empty() || (aText.back() != '.' && aText.back() != '!' && aText.back() != '?')) {
    aText += '.';
  }
  return aText;
}

bool ListsWord(const char* aList, std::string_view aWord) {
  if (aList == nullptr || aWord.empty()) {
    return false;
  }
  const std::string_view list(aList);
  // A hit inside a longer word is passed over: for "ab" in "abc ab" the hit at 0 is followed by
  // 'c', so the search resumes at 2 and accepts the one at 4.
  for (size_t at = list.find(aWord); at != std::string_view::npos;
       at = list.find(aWord, at + aWord.size())) {
    const bool starts = at == 0 || list[at - 1] == ' ';
    const bool ends = at + aWord.size() == list.size() || list[at + aWord.size()] == ' ';
    if (starts && ends) {
      return true;
    }
  }
  return false;
}

}  // namespace qm
