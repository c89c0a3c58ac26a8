#pragma once

#include <string>

namespace qm::testing {

// The name under which an entry is hidden: the name itself on Windows (MakeHidden sets the
// attribute), the name with a leading "." elsewhere.
std::string HiddenName(const std::string& aName);
void MakeHidden(const std::string& aPath);
// Gives an entry an attribute bit besides the directory bit: the system attribute on Windows
// (Wine keeps no read-only bit on folders), read-only (no write permission for the owner)
// elsewhere.
void AddAttributeBesidesDirectory(const std::string& aPath);

}  // namespace qm::testing
