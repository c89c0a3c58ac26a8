#pragma once

#include <string>

namespace qm::testing {

// The name under which an entry is hidden: the name itself on Windows (MakeHidden sets the
// attribute), the name with a leading "." elsewhere.
std::string HiddenName(const std::string& aName);
void MakeHidden(const std::string& aPath);
// Read-only: the attribute on Windows, no write permission for the owner elsewhere.
void MakeReadOnly(const std::string& aPath);

}  // namespace qm::testing
