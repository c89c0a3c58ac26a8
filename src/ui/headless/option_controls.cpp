// The option controls without a windowing system: nothing is made or shown, so what each would
// ask of or show in its window is left out; their state is kept all the same.

#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/group_box.h"
#include "ui/radio_button.h"
#include "ui/scroll_box.h"

namespace qm::ui {

void TCheckBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TCheckBox::CreateWnd() {
  TWinControl::CreateWnd();
}

void TCheckBox::UpdateCheck() {}

bool TCheckBox::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TRadioButton::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TRadioButton::CreateWnd() {
  TWinControl::CreateWnd();
}

void TRadioButton::UpdateCheck() {}

bool TRadioButton::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TComboBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TComboBox::CreateWnd() {
  TWinControl::CreateWnd();
}

void TComboBox::Moved() {
  TWinControl::Moved();
}

void TComboBox::UpdateItems() {}

void TComboBox::UpdateSelection() {}

bool TComboBox::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TGroupBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

// The width the common desktop systems give a vertical scroll bar.
int TScrollBox::ScrollBarWidth() {
  return 17;
}

void TScrollBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TScrollBox::CreateWnd() {
  TWinControl::CreateWnd();
}

void TScrollBox::UpdateScrollBar() const {}

}  // namespace qm::ui
