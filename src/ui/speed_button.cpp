/*
 * Turns pointer events into hover and press states and, from those, into clicks. A press sets
 * fPressed, which survives leaving the button, while fHot follows the pointer; a release clicks if
 * both hold and the button is still enabled. Changes of these states ask for a repaint through
 * Invalidate.
 */
#include "ui/speed_button.h"

#include "ui/peers.h"

namespace qm::ui {

TSpeedButton::TSpeedButton(TComponent* aOwner)
    : TWinControl(aOwner), fGlyph(std::make_unique<TBitmap>()) {
  SetPeer(MakePeer(&TBackend::SpeedButton, *this));
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

const std::vector<TPropertyInfo>& TSpeedButton::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(),
      {OtherProperty("Flat"), ObjectProperty<TSpeedButton>("Glyph", &TSpeedButton::Glyph),
       OtherProperty("OnClick")});
  return properties;
}

void TSpeedButton::SetFlat(bool aFlat) {
  fFlat = aFlat;
  Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& aGlyph) {
  *fGlyph = aGlyph;
  Invalidate();
}

void TSpeedButton::Click() {
  if (OnClick) {
    OnClick(*this);
  }
}

void TSpeedButton::MouseEnter() {
  if (EnabledInParents() && !fHot) {
    fHot = true;
    Invalidate();
  }
}

void TSpeedButton::MouseLeave() {
  if (fHot) {
    fHot = false;
    Invalidate();
  }
}

void TSpeedButton::MouseDown() {
  if (EnabledInParents()) {
    fPressed = true;
    // Also set here, since MouseEnter leaves fHot false if the button was disabled when the
    // pointer came in.
    fHot = true;
    Invalidate();
  }
}

void TSpeedButton::MouseUp() {
  if (!fPressed) {
    return;
  }
  // Cleared before Click, so OnClick already sees the button released.
  fPressed = false;
  Invalidate();
  if (fHot && EnabledInParents()) {
    Click();
  }
}

}  // namespace qm::ui
