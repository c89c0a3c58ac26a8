/*
 * A check box that toggles through SetChecked and reports from CheckedChanged, so Toggle itself
 * must not call OnClick.
 */
#include "ui/check_box.h"

#include "ui/peers.h"

namespace qm::ui {

TCheckBox::TCheckBox(TComponent* aOwner) : TButtonControl(aOwner) {
  SetPeer(MakePeer(&TBackend::CheckBox, *this));
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::CheckedChanged() {
  if (OnClick) {
    OnClick(*this);
  }
}

void TCheckBox::Toggle() {
  SetChecked(!Checked());
}

}  // namespace qm::ui
