/*
 * A button that holds a colour: Click has the peer ask for one, and a confirmed choice goes
 * through ChooseColor, which stores it before OnChange runs.
 */
#include "ui/color_button.h"

#include "ui/peers.h"

namespace qm::ui {

TColorButton::TColorButton(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::ColorButton, *this));
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  SetColor(0x000000);
  // Replaces the zeros of the member's initializer, so the custom colours start white.
  fCustomColors.fill(0xFFFFFF);
}

TColorButton::~TColorButton() = default;

const std::vector<TPropertyInfo>& TColorButton::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties =
      InheritProperties(TWinControl::PublishedProperties(), {OtherProperty("OnChange")});
  return properties;
}

void TColorButton::Click() {
  // Without a windowing system there is no dialog to open.
  auto* peer = static_cast<TColorButtonPeer*>(Peer());
  // The dialog works on a copy, so cancelling leaves the button's colour alone.
  TColor color = Color();
  if (peer != nullptr && peer->ChooseColor(color, fCustomColors)) {
    ChooseColor(color);
  }
}

void TColorButton::ChooseColor(TColor aColor) {
  SetColor(aColor);
  if (OnChange) {
    OnChange(*this);
  }
}

}  // namespace qm::ui
