/*
 * Sets up a group box with its peer and starting size, and keeps aligned children inside its
 * frame.
 */
#include "ui/group_box.h"

#include "ui/peers.h"
#include "ui/screen.h"

namespace qm::ui {

TGroupBox::TGroupBox(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::GroupBox, *this));
  SetBounds(0, 0, 185, 105);
}

TGroupBox::~TGroupBox() = default;

void TGroupBox::AdjustClientRect(TRect& aRect) const {
  aRect.Left += kFrameWidth;
  // Only the caption height follows the screen's scale; the frame width stays 2 pixels.
  aRect.Top += ScaleToScreen(kCaptionHeight);
  aRect.Right -= kFrameWidth;
  aRect.Bottom -= kFrameWidth;
}

}  // namespace qm::ui
