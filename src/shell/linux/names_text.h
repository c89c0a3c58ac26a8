#pragma once

#include <string>
#include <vector>

namespace qm::shell {

// "a", "a and b", "a, b and c" (aLast " or ": "a, b or c").
std::string ListText(const std::vector<std::string>& aItems, const char* aLast = " and ");

// "Dusk, Night and Serenity", sorted without regard to case; "none" for an empty list.
std::string NamesText(std::vector<std::string> aNames);

}  // namespace qm::shell
