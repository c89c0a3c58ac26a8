#include "ui/check_box.h"

namespace qm::ui {

TCheckBox::TCheckBox(TComponent* aOwner) : TWinControl(aOwner) {
  SetBounds(0, 0, 97, 17);
}

TCheckBox::~TCheckBox() = default;

const std::vector<TPropertyInfo>& TCheckBox::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(), {OtherProperty("Checked"), OtherProperty("OnClick")});
  return properties;
}

void TCheckBox::SetChecked(bool aChecked) {
  if (aChecked == fChecked) {
    return;
  }
  fChecked = aChecked;
  UpdateCheck();
  if (OnClick) {
    OnClick(*this);
  }
}

void TCheckBox::Toggle() {
  SetChecked(!fChecked);
}

}  // namespace qm::ui
