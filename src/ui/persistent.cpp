/*
 * Joins property lists along a class chain and finds entries by name, searching the list of the
 * object's actual class because PublishedProperties is virtual.
 */
#include "ui/persistent.h"

#include "base/strings.h"

namespace qm::ui {

const std::vector<TPropertyInfo>& TPersistent::PublishedProperties() const {
  static const std::vector<TPropertyInfo> none;
  return none;
}

const TPropertyInfo* TPersistent::FindProperty(const std::string& aName) const {
  for (const TPropertyInfo& info : PublishedProperties()) {
    if (SameText(info.Name, aName)) {
      // Points into the list itself, which must therefore outlive the pointer.
      return &info;
    }
  }
  return nullptr;
}

std::vector<TPropertyInfo> InheritProperties(const std::vector<TPropertyInfo>& aBase,
                                             std::vector<TPropertyInfo> aOwn) {
  std::vector<TPropertyInfo> all = aBase;
  for (TPropertyInfo& info : aOwn) {
    all.push_back(std::move(info));
  }
  return all;
}

}  // namespace qm::ui
