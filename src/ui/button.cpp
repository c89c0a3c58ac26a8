/*
 * A push button whose constructor attaches the peer and sets the defaults, and whose Click passes
 * a press to the handler.
 */
#include "ui/button.h"

#include "ui/peers.h"

namespace qm::ui {

TButton::TButton(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::Button, *this));
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

const std::vector<TPropertyInfo>& TButton::PublishedProperties() const {
  // Built on the first call and shared by all buttons afterwards.
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(), {OtherProperty("Default"), OtherProperty("OnClick")});
  return properties;
}

void TButton::Click() {
  if (OnClick) {
    OnClick(*this);
  }
}

}  // namespace qm::ui
