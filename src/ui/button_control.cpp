/*
 * Holds the checked state shared by its descendants, passing each real change first to the peer,
 * then to CheckedChanged.
 */
#include "ui/button_control.h"

#include "ui/peers.h"

namespace qm::ui {

TButtonControl::TButtonControl(TComponent* aOwner) : TWinControl(aOwner) {}

TButtonControl::~TButtonControl() = default;

const std::vector<TPropertyInfo>& TButtonControl::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(), {OtherProperty("Checked"), OtherProperty("OnClick")});
  return properties;
}

void TButtonControl::SetPeer(std::unique_ptr<TButtonControlPeer> aPeer) {
  TWinControl::SetPeer(std::move(aPeer));
}

void TButtonControl::SetChecked(bool aChecked) {
  if (aChecked == fChecked) {
    return;
  }
  // Stored before anyone is told, so a nested call with the same state returns above instead of
  // recursing.
  fChecked = aChecked;
  if (auto* peer = static_cast<TButtonControlPeer*>(Peer())) {
    peer->UpdateCheck();
  }
  CheckedChanged();
}

}  // namespace qm::ui
