#pragma once

#include <string>
#include <vector>

#include "ui/persistent.h"

namespace qm::ui {

// A named part of a form. A component made with an owner belongs to it: the owner frees it
// when the owner goes (the last made first). Such a component must be made with new.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* aOwner = nullptr);
  ~TComponent() override;

  std::string ClassName() const override { return "TComponent"; }
  // "Name" (a text, which a translator skips unless asked to take it) and "Tag".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;
  const std::string& GetName() const { return Name; }
  void SetName(const std::string& aName) { Name = aName; }
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;

  TComponent* Owner() const { return fOwner; }
  int ComponentCount() const { return static_cast<int>(fComponents.size()); }
  TComponent* Components(int aIndex) const { return fComponents.at(static_cast<size_t>(aIndex)); }
  // The owned component of that name, or nullptr.
  TComponent* FindComponent(const std::string& aName) const;

 protected:
  // Frees the owned components now, the last made first (a window frees its controls before
  // the window itself goes).
  void DestroyComponents();

 private:
  TComponent* fOwner;
  std::vector<TComponent*> fComponents;
};

}  // namespace qm::ui
