/*
 * Makes the check box's window and keeps fChecked and the window's tick in step. UpdateCheck sends
 * the field to the window, and a click is read back from the window into SetChecked.
 */
#include "ui/check_box.h"

#include <windows.h>

namespace qm::ui {

void TCheckBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  aParams.WinClassName = "BUTTON";
  // The system turns the tick over itself before it tells of the click.
  aParams.Style |= WS_TABSTOP | BS_AUTOCHECKBOX;
}

void TCheckBox::CreateWnd() {
  TWinControl::CreateWnd();
  // A new window starts unticked, so a state set earlier is sent now.
  UpdateCheck();
}

void TCheckBox::UpdateCheck() {
  if (HandleAllocated()) {
    SendMessageW(static_cast<HWND>(Handle()), BM_SETCHECK, fChecked ? BST_CHECKED : BST_UNCHECKED,
                 0);
  }
}

bool TCheckBox::NotificationMessage(TMessage& aMessage) {
  if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == BN_CLICKED) {
    SetChecked(SendMessageW(static_cast<HWND>(Handle()), BM_GETCHECK, 0, 0) == BST_CHECKED);
    aMessage.Result = 0;
    return true;
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
