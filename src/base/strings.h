#pragma once

#include <string>
#include <string_view>

namespace qm {

// Equal but for the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

// aFolder with aDelimiter appended unless it already ends with it. Only aDelimiter counts:
// any other character at the end is kept as an ordinary one.
std::string IncludeTrailingDelimiter(std::string aFolder, char aDelimiter);

// aFolder (given with its trailing delimiter) extended by a sub-folder: aPart is appended and
// followed by aDelimiter unless it already ends with one.
std::string AppendFolder(const std::string& aFolder, const std::string& aPart, char aDelimiter);

}  // namespace qm
