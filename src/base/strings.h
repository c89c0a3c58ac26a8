#pragma once

#include <string>
#include <string_view>

namespace qm {

// Equal but for the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

}  // namespace qm
