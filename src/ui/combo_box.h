#pragma once

#include <functional>
#include <string>

#include "ui/string_list.h"
#include "ui/win_control.h"

namespace qm::ui {

// A drop-down list to choose one of its Items from (no text of one's own). ItemIndex is the
// chosen entry, -1 for none; a change of Items shows at once and keeps the choice while its
// index still lies in the list. OnChange runs only when the user chooses an entry; setting
// ItemIndex by code runs nothing.
class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* aOwner = nullptr);
  ~TComboBox() override;

  std::string ClassName() const override { return "TComboBox"; }
  // The windowed control's, then "Items" (a string list), "ItemIndex", "Text" and "OnChange".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  TStringList& Items() { return fItems; }
  TStringList* ItemsObject() const { return &fItems; }
  int ItemIndex() const { return fItemIndex; }
  // An index outside the list chooses none.
  void SetItemIndex(int aIndex);
  // The chosen entry's text, empty when none is chosen.
  std::string Text() const;

  std::function<void(TControl& aSender)> OnChange;

  // The user chose the entry at aIndex.
  void Choose(int aIndex);

 private:
  void ItemsChanged();
  // Gives the window the entries and the choice.
  void UpdateItems();
  void UpdateSelection();

  // Reached from a const control as the object property "Items".
  mutable TStringList fItems;
  int fItemIndex = -1;
};

}  // namespace qm::ui
