// Controls without a windowing system: there are no forms and no windows, so nothing is made,
// placed or drawn; the controls keep their state all the same.

#include "ui/win_control.h"

namespace qm::ui {

TForm* TWinControl::ParentForm() const {
  return nullptr;
}

TWinControl* TWinControl::FindControl(THandle) {
  return nullptr;
}

void TWinControl::CreateParams(TCreateParams& aParams) {
  aParams.Caption = fCaption;
  aParams.X = FormLeft();
  aParams.Y = FormTop();
  aParams.Width = Width();
  aParams.Height = Height();
}

bool TWinControl::HandleNeeded() {
  return false;
}

void TWinControl::CreateWnd() {}

void TWinControl::DestroyWnd() {}

void TWinControl::PlaceWindow() {}

void TWinControl::Invalidate() {}

void TWinControl::UpdateWindowText() {}

void TWinControl::UpdateWindowState() {}

bool TWinControl::NotificationMessage(TMessage&) {
  return false;
}

}  // namespace qm::ui
