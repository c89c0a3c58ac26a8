/*
 * Keeps the entries and the selection of a list box and passes changes to its peer. Edits of the
 * string list arrive through its OnChange handler, which mends the selection before the peer reads
 * it. User actions come in through Select and MouseMove, which run the event handlers.
 */
#include "ui/list_box.h"

#include <algorithm>

#include "ui/peers.h"

namespace qm::ui {

TListBox::TListBox(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::ListBox, *this));
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
  fItems.OnChange = [this](TStringList&) { ItemsChanged(); };
}

TListBox::~TListBox() {
  // The handler holds this, so it is dropped before the members go and no late change can reach a
  // half-destroyed list box.
  fItems.OnChange = nullptr;
}

const std::vector<TPropertyInfo>& TListBox::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(),
      {ObjectProperty<TListBox>("Items", &TListBox::ItemsObject), OtherProperty("ItemIndex"),
       OtherProperty("ItemHeight"), OtherProperty("BorderStyle"), OtherProperty("Cursor"),
       OtherProperty("OnClick"), OtherProperty("OnMouseMove")});
  return properties;
}

void TListBox::SetItemIndex(int aIndex) {
  // With three entries, 0 to 2 stay as they are, while 3 or -5 become -1; comparing afterwards
  // means a second invalid index updates nothing.
  const int index = aIndex >= 0 && aIndex < fItems.Count() ? aIndex : -1;
  if (index != fItemIndex) {
    fItemIndex = index;
    UpdateSelection();
  }
}

void TListBox::SetItemHeight(int aHeight) {
  // The lower bound also keeps the division in ItemAtPos from dividing by zero.
  fItemHeight = std::max(aHeight, 1);
  UpdateItems();
}

void TListBox::SetBorderStyle(TBorderStyle aStyle) {
  if (aStyle != fBorderStyle) {
    fBorderStyle = aStyle;
    RecreateWnd();
  }
}

int TListBox::TopIndex() const {
  const auto* peer = static_cast<const TListBoxPeer*>(Peer());
  return peer != nullptr ? peer->TopIndex() : 0;
}

int TListBox::ItemAtPos(int aX, int aY) const {
  const int border = BorderWidth();
  if (aX < 0 || aY < 0 || aX >= Width() - 2 * border || aY >= Height() - 2 * border) {
    return -1;
  }
  // With rows of 13 pixels and entry 5 at the top, aY 30 is row 2 and gives entry 7.
  const int index = TopIndex() + aY / fItemHeight;
  return index < fItems.Count() ? index : -1;
}

void TListBox::Select(int aIndex) {
  SetItemIndex(aIndex);
  // Runs even when the entry was already selected, since SetItemIndex does not tell whether
  // anything changed.
  if (OnClick) {
    OnClick(*this);
  }
}

void TListBox::MouseMove(TShiftState aShift, int aX, int aY) {
  if (OnMouseMove) {
    OnMouseMove(*this, aShift, aX, aY);
  }
}

void TListBox::UpdateItems() {
  if (auto* peer = static_cast<TListBoxPeer*>(Peer())) {
    peer->UpdateItems();
  }
}

void TListBox::UpdateSelection() {
  if (auto* peer = static_cast<TListBoxPeer*>(Peer())) {
    peer->UpdateSelection();
  }
}

void TListBox::ItemsChanged() {
  // The selection follows the index, not the text: removing an earlier entry leaves the same index
  // on the next one.
  if (fItemIndex >= fItems.Count()) {
    fItemIndex = -1;
  }
  UpdateItems();
}

}  // namespace qm::ui
