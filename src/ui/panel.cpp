/*
 * A container whose bevels and border take room from its children. Each setter of the frame ends
 * in FrameChanged, which lays out the aligned children again and repaints; the layout gets its
 * area from AdjustClientRect, which relies on FrameWidth.
 */
#include "ui/panel.h"

#include <algorithm>

#include "ui/peers.h"

namespace qm::ui {

TPanel::TPanel(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::Panel, *this));
  SetBounds(0, 0, 185, 41);
}

TPanel::~TPanel() = default;

const std::vector<TPropertyInfo>& TPanel::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties =
      InheritProperties(TWinControl::PublishedProperties(),
                        {OtherProperty("BevelInner"), OtherProperty("BevelOuter"),
                         OtherProperty("BevelWidth"), OtherProperty("BorderWidth")});
  return properties;
}

void TPanel::SetBevelInner(TBevelCut aBevel) {
  fBevelInner = aBevel;
  FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut aBevel) {
  fBevelOuter = aBevel;
  FrameChanged();
}

void TPanel::SetBevelWidth(int aWidth) {
  fBevelWidth = std::max(aWidth, 1);
  FrameChanged();
}

void TPanel::SetBorderWidth(int aWidth) {
  fBorderWidth = std::max(aWidth, 0);
  FrameChanged();
}

// Any bevel other than bvNone counts, bvSpace too. A border of 3 with both bevels 2 wide gives 3 +
// 2 + 2 = 7, which turns {0, 0, 185, 41} into {7, 7, 178, 34} in AdjustClientRect.
int TPanel::FrameWidth() const {
  int width = fBorderWidth;
  if (fBevelOuter != TBevelCut::bvNone) {
    width += fBevelWidth;
  }
  if (fBevelInner != TBevelCut::bvNone) {
    width += fBevelWidth;
  }
  return width;
}

void TPanel::AdjustClientRect(TRect& aRect) const {
  const int frame = FrameWidth();
  aRect.Left += frame;
  aRect.Top += frame;
  aRect.Right -= frame;
  aRect.Bottom -= frame;
}

void TPanel::FrameChanged() {
  AlignControls();
  Invalidate();
}

}  // namespace qm::ui
