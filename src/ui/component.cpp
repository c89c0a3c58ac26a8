/*
 * Components form an ownership tree: the constructor adds a component to its owner's list and the
 * destructor takes it out again, after deleting what the component owns itself. Name lookup walks
 * that same list.
 */
#include "ui/component.h"

#include <algorithm>

namespace qm::ui {

TComponent::TComponent(TComponent* aOwner) : fOwner(aOwner) {
  if (fOwner != nullptr) {
    fOwner->fComponents.push_back(this);
  }
}

TComponent::~TComponent() {
  DestroyComponents();
  if (fOwner != nullptr) {
    auto& siblings = fOwner->fComponents;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TComponent::DestroyComponents() {
  while (!fComponents.empty()) {
    TComponent* last = fComponents.back();
    // Already off the list, the component must not search it again from its destructor.
    last->fOwner = nullptr;
    fComponents.pop_back();
    delete last;
  }
}

const std::vector<TPropertyInfo>& TComponent::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = {
      TextProperty<TComponent>("Name", &TComponent::GetName, &TComponent::SetName),
      OtherProperty("Tag")};
  return properties;
}

// Looks only at directly owned components and compares case-sensitively; of two with the same
// name, the one made first is found.
TComponent* TComponent::FindComponent(const std::string& aName) const {
  for (TComponent* component : fComponents) {
    if (component->Name == aName) {
      return component;
    }
  }
  return nullptr;
}

}  // namespace qm::ui
