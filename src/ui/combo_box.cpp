/*
 * A drop-down list that keeps the entries and the choice itself and has the peer show them. A
 * user's choice comes in through Choose, edits of the list through the hook on fItems. Both leave
 * the index at -1 or within the list, which Text relies on.
 */
#include "ui/combo_box.h"

#include "ui/peers.h"

namespace qm::ui {

TComboBox::TComboBox(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::ComboBox, *this));
  SetTabStop(true);
  SetBounds(0, 0, 145, 21);
  fItems.OnChange = [this](TStringList&) { ItemsChanged(); };
}

TComboBox::~TComboBox() {
  // The hook captures this, so it is cut before the members go.
  fItems.OnChange = nullptr;
}

const std::vector<TPropertyInfo>& TComboBox::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(),
      {ObjectProperty<TComboBox>("Items", &TComboBox::ItemsObject), OtherProperty("ItemIndex"),
       OtherProperty("Text"), OtherProperty("OnChange")});
  return properties;
}

void TComboBox::SetItemIndex(int aIndex) {
  fItemIndex = aIndex >= 0 && aIndex < fItems.Count() ? aIndex : -1;
  UpdateSelection();
}

std::string TComboBox::Text() const {
  return fItemIndex >= 0 ? fItems[fItemIndex] : std::string();
}

void TComboBox::Choose(int aIndex) {
  SetItemIndex(aIndex);
  if (OnChange) {
    OnChange(*this);
  }
}

void TComboBox::UpdateItems() {
  if (auto* peer = static_cast<TComboBoxPeer*>(Peer())) {
    peer->UpdateItems();
  }
}

void TComboBox::UpdateSelection() {
  if (auto* peer = static_cast<TComboBoxPeer*>(Peer())) {
    peer->UpdateSelection();
  }
}

void TComboBox::ItemsChanged() {
  // With index 2, a cut to two entries clears the choice, and this happens before the peer is
  // told.
  if (fItemIndex >= fItems.Count()) {
    fItemIndex = -1;
  }
  UpdateItems();
}

}  // namespace qm::ui
