#pragma once

#include <functional>
#include <string>

#include "ui/form.h"
#include "ui/string_list.h"
#include "ui/win_control.h"

namespace qm::ui {

enum class TCursor { crDefault, crHandPoint };

// A list of entries of ItemHeight pixels each, drawn by the control: each entry's text centred
// in its row, the selected one (ItemIndex, -1 for none) highlighted. A change of Items shows at
// once and keeps the selection while its index still lies in the list. OnClick runs when the
// user selects an entry, not when code sets ItemIndex; OnMouseMove runs whenever the pointer
// moves over the list, with its place relative to the list. Cursor is the pointer's shape
// over the list.
class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* aOwner = nullptr);
  ~TListBox() override;

  std::string ClassName() const override { return "TListBox"; }
  // The windowed control's, then "Items" (a string list), "ItemIndex", "ItemHeight",
  // "BorderStyle", "Cursor", "OnClick" and "OnMouseMove".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  TStringList& Items() { return fItems; }
  TStringList* ItemsObject() const { return &fItems; }
  int ItemIndex() const { return fItemIndex; }
  // An index outside the list selects none.
  void SetItemIndex(int aIndex);
  int ItemHeight() const { return fItemHeight; }
  // At least one pixel.
  void SetItemHeight(int aHeight);
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle aStyle);
  TCursor Cursor = TCursor::crDefault;
  // The first entry shown at the top (the list may be scrolled down).
  int TopIndex() const;
  // How far the border reaches in from each edge.
  int BorderWidth() const { return fBorderStyle == TBorderStyle::bsNone ? 0 : 2; }
  // The entry under the point (aX, aY) of the list's inside (within its border), -1 over no
  // entry.
  int ItemAtPos(int aX, int aY) const;

  std::function<void(TControl& aSender)> OnClick;
  std::function<void(TControl& aSender, TShiftState aShift, int aX, int aY)> OnMouseMove;

  // The user selected the entry at aIndex.
  void Select(int aIndex);
  // The pointer moved to (aX, aY) of the list's inside.
  void MouseMove(TShiftState aShift, int aX, int aY);

 private:
  void ItemsChanged();
  // Gives the window the entries, their height and the selection.
  void UpdateItems();
  void UpdateSelection();

  // Reached from a const control as the object property "Items".
  mutable TStringList fItems;
  int fItemIndex = -1;
  int fItemHeight = 13;
  TBorderStyle fBorderStyle = TBorderStyle::bsSingle;
};

}  // namespace qm::ui
