/*
 * Scrolls by moving the children: fScrollPosition shifts the client area up for the aligned ones
 * and the Top of those placed by hand. ContentHeight measures the children as if unscrolled, and
 * MaxScrollPosition turns that into the limit to which ScrollTo and AdjustClientRect clamp. The
 * peer's scroll bar is then brought up to date.
 */
#include "ui/scroll_box.h"

#include <algorithm>

#include "ui/peers.h"

namespace qm::ui {

TScrollBox::TScrollBox(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::ScrollBox, *this));
  SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() = default;

const std::vector<TPropertyInfo>& TScrollBox::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties =
      InheritProperties(TWinControl::PublishedProperties(), {OtherProperty("BorderStyle")});
  return properties;
}

void TScrollBox::SetBorderStyle(TBorderStyle aStyle) {
  if (aStyle != fBorderStyle) {
    fBorderStyle = aStyle;
    RecreateWnd();
    // The new border changes the inner area, so the children are placed again.
    AlignControls();
  }
}

int TScrollBox::ScrollBarWidth() {
  const TBackend* backend = Backend();
  // Without a system to ask, the width the common desktop systems give it.
  return backend != nullptr ? backend->ScrollBarWidth() : 17;
}

void TScrollBox::UpdateScrollBar() const {
  if (auto* peer = static_cast<TScrollBoxPeer*>(Peer())) {
    peer->UpdateScrollBar();
  }
}

int TScrollBox::InnerHeight() const {
  return std::max(Height() - 2 * BorderWidth(), 0);
}

int TScrollBox::ContentHeight() const {
  int stacked = 0;
  int bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    switch (child->Align()) {
      case TAlign::alTop:
      case TAlign::alBottom:
        stacked += child->Height();
        break;
      case TAlign::alNone:
        // Top includes the border and the scroll already applied, so both are taken out: with Top
        // 12, scroll 30, border 2 and height 20 the child reaches down to 60.
        bottom = std::max(bottom, child->Top() + fScrollPosition - BorderWidth() + child->Height());
        break;
      default:
        break;
    }
  }
  // Aligned and hand-placed children share the same space, so the larger of the two extents
  // counts, not their sum.
  return std::max(stacked, bottom);
}

int TScrollBox::MaxScrollPosition() const {
  return std::max(ContentHeight() - InnerHeight(), 0);
}

void TScrollBox::ScrollTo(int aPosition) {
  const int position = std::clamp(aPosition, 0, MaxScrollPosition());
  const int delta = position - fScrollPosition;
  if (delta == 0) {
    return;
  }
  fScrollPosition = position;
  // The children placed by hand move with the scroll; the aligned ones are placed again.
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (child->Align() == TAlign::alNone) {
      child->SetBounds(child->Left(), child->Top() - delta, child->Width(), child->Height());
    }
  }
  AlignControls();
  UpdateScrollBar();
}

void TScrollBox::AdjustClientRect(TRect& aRect) const {
  const int border = BorderWidth();
  // Children may have shrunk or gone since the last scroll, which lowers the limit;
  // fScrollPosition is mutable so that this const method can pull it back.
  fScrollPosition = std::clamp(fScrollPosition, 0, MaxScrollPosition());
  aRect.Left += border;
  aRect.Top += border;
  aRect.Right -= border;
  aRect.Bottom -= border;
  if (ScrollBarShown()) {
    aRect.Right -= ScrollBarWidth();
  }
  aRect.Right = std::max(aRect.Right, aRect.Left);
  // The stack starts above the visible part by the scroll and ends below it if taller.
  aRect.Top -= fScrollPosition;
  aRect.Bottom = std::max(aRect.Bottom, aRect.Top + ContentHeight());
  UpdateScrollBar();
}

}  // namespace qm::ui
