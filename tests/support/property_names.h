#pragma once

#include <string>
#include <vector>

#include "ui/persistent.h"

namespace qm::testing {

// The names of an object's published properties of one kind, in the order the class lists
// them.
inline std::vector<std::string> PropertyNames(const ui::TPersistent& aObject,
                                              ui::TPropertyKind aKind) {
  std::vector<std::string> names;
  for (const ui::TPropertyInfo& info : aObject.PublishedProperties()) {
    if (info.Kind == aKind) {
      names.push_back(info.Name);
    }
  }
  return names;
}

}  // namespace qm::testing
