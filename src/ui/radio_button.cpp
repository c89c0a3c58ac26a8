#include "ui/radio_button.h"

namespace qm::ui {

TRadioButton::TRadioButton(TComponent* aOwner) : TWinControl(aOwner) {
  SetBounds(0, 0, 113, 17);
}

TRadioButton::~TRadioButton() = default;

const std::vector<TPropertyInfo>& TRadioButton::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(), {OtherProperty("Checked"), OtherProperty("OnClick")});
  return properties;
}

void TRadioButton::SetChecked(bool aChecked) {
  if (aChecked == fChecked) {
    return;
  }
  fChecked = aChecked;
  UpdateCheck();
  if (!aChecked) {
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
  if (OnClick) {
    OnClick(*this);
  }
}

}  // namespace qm::ui
