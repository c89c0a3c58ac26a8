// The page control, memo, list box, colour button and picture without a windowing system:
// nothing is made or shown, so what each would ask of or show in its window is left out; their
// state, and what the user's actions do to it, is kept all the same.

#include "ui/color_button.h"
#include "ui/image.h"
#include "ui/list_box.h"
#include "ui/memo.h"
#include "ui/page_control.h"

namespace qm::ui {

void TTabSheet::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TPageControl::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TPageControl::CreateWnd() {
  TWinControl::CreateWnd();
}

TRect TPageControl::DisplayRect() const {
  return EstimatedDisplayRect();
}

void TPageControl::UpdateTabs() {
  AlignControls();
}

void TPageControl::UpdateTabIndex() {}

bool TPageControl::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TMemo::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TMemo::CreateWnd() {
  TWinControl::CreateWnd();
}

void TMemo::UpdateText() {}

void TMemo::UpdateReadOnly() {}

bool TMemo::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TListBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TListBox::CreateWnd() {
  TWinControl::CreateWnd();
}

// Never scrolled: nothing shows it.
int TListBox::TopIndex() const {
  return 0;
}

void TListBox::UpdateItems() {}

void TListBox::UpdateSelection() {}

bool TListBox::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TColorButton::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

// There is no dialog to open.
void TColorButton::Click() {}

bool TColorButton::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TImage::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

}  // namespace qm::ui
