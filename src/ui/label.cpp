/*
 * A text control whose alignment and word wrap take effect by making its window anew, so each
 * setter first checks that the value really changes; with the same value the existing window is
 * left as it is.
 */
#include "ui/label.h"

#include "ui/peers.h"

namespace qm::ui {

TLabel::TLabel(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::Label, *this));
  SetBounds(0, 0, 65, 13);
}

TLabel::~TLabel() = default;

const std::vector<TPropertyInfo>& TLabel::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(), {OtherProperty("Alignment"), OtherProperty("WordWrap")});
  return properties;
}

void TLabel::SetAlignment(TAlignment aAlignment) {
  if (aAlignment != fAlignment) {
    fAlignment = aAlignment;
    RecreateWnd();
  }
}

void TLabel::SetWordWrap(bool aWordWrap) {
  if (aWordWrap != fWordWrap) {
    fWordWrap = aWordWrap;
    RecreateWnd();
  }
}

}  // namespace qm::ui
