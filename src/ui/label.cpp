/*
 * Keeps a label's alignment, wrapping and named control, and calls RecreateWnd when a change to
 * them alters how the label is drawn. The caption reaches the named control when that control is
 * set and again whenever the text changes. A click goes through ChooseNamedControl.
 */
#include "ui/label.h"

#include "ui/button_control.h"
#include "ui/focus_order.h"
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

void ChooseNamedControl(TWinControl& aControl) {
  // A control that does not show or is not enabled gets neither focus nor activation, so a click
  // on its label has no effect.
  if (!aControl.Showing() || !aControl.EnabledInParents()) {
    return;
  }
  if (dynamic_cast<TButtonControl*>(&aControl) != nullptr) {
    ActivateControl(aControl);
  } else {
    aControl.SetFocus();
  }
}

void NameByCaption(TWinControl& aControl, const std::string& aCaption) {
  if (dynamic_cast<TButtonControl*>(&aControl) != nullptr && aControl.Caption().empty()) {
    aControl.SetAccessibleName(aCaption);
  }
}

void TLabel::SetFocusControl(TWinControl* aControl) {
  // True when the label gains or loses a named control, not when it swaps one for another: none to
  // A gives true, A to B gives false and no RecreateWnd.
  const bool showsKey = (aControl != nullptr) != (fFocusControl != nullptr);
  fFocusControl = aControl;
  if (aControl != nullptr) {
    NameByCaption(*aControl, Caption());
  }
  if (showsKey) {
    RecreateWnd();
  }
}

void TLabel::Click() {
  if (fFocusControl != nullptr) {
    ChooseNamedControl(*fFocusControl);
  }
}

void TLabel::TextChanged() {
  TWinControl::TextChanged();
  if (fFocusControl != nullptr) {
    NameByCaption(*fFocusControl, Caption());
  }
}

void TLabel::SetWordWrap(bool aWordWrap) {
  if (aWordWrap != fWordWrap) {
    fWordWrap = aWordWrap;
    RecreateWnd();
  }
}

}  // namespace qm::ui
