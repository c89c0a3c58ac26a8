/*
 * A button that becomes checked unchecks the other radio buttons directly under the same parent,
 * then runs OnClick; one that becomes unchecked stops early.
 */
#include "ui/radio_button.h"

#include "ui/peers.h"

namespace qm::ui {

TRadioButton::TRadioButton(TComponent* aOwner) : TButtonControl(aOwner) {
  SetPeer(MakePeer(&TBackend::RadioButton, *this));
  SetTabStop(true);
  SetBounds(0, 0, 113, 17);
}

TRadioButton::~TRadioButton() = default;

void TRadioButton::CheckedChanged() {
  if (!Checked()) {
    return;
  }
  if (TControl* parent = Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
      if (sibling != nullptr && sibling != this) {
        sibling->SetChecked(false);
      }
    }
  }
  // Last, so a handler finds the siblings already unchecked.
  if (OnClick) {
    OnClick(*this);
  }
}

}  // namespace qm::ui
