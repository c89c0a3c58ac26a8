#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/exception.h"

namespace qm {

// Equal but for the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

// aText without its leading and trailing blanks and control characters (every character up to
// and including the blank).
std::string Trim(std::string_view aText);

// aFolder with aDelimiter appended unless it already ends with it. Only aDelimiter counts:
// any other character at the end is kept as an ordinary one.
std::string IncludeTrailingDelimiter(std::string aFolder, char aDelimiter);

// aFolder (given with its trailing delimiter) extended by a sub-folder: aPart is appended and
// followed by aDelimiter unless it already ends with one.
std::string AppendFolder(const std::string& aFolder, const std::string& aPart, char aDelimiter);

// A text that is not the number it should be.
class EConvertError : public Exception {
 public:
  explicit EConvertError(const std::string& aMessage) : Exception("EConvertError", aMessage) {}
};

// A decimal integer of at most 64 bits, with an optional sign; blanks or anything else around
// it raise EConvertError "'TEXT' is not a valid integer value".
std::int64_t StrToInt64(const std::string& aText);

// Whether the blank-separated list aList (an OpenGL driver's extension string) holds aWord as
// one of its words; false for a null list.
bool ListsWord(const char* aList, std::string_view aWord);

// The text with ASCII letters in upper case.
std::string UpperCase(std::string aText);

// The text ended as a sentence: a full stop appended unless it already ends with '.', '!' or
// '?' (the system's own messages come with or without one).
std::string EndSentence(std::string aText);

}  // namespace qm
