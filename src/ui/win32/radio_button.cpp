#include "ui/radio_button.h"

#include <windows.h>

namespace qm::ui {

void TRadioButton::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  aParams.WinClassName = "BUTTON";
  // Not the system's automatic kind: all windows of a form are siblings in the form's window,
  // so the system could not tell the groups apart; the control checks and unchecks itself.
  aParams.Style |= WS_TABSTOP | BS_RADIOBUTTON;
}

void TRadioButton::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateCheck();
}

void TRadioButton::UpdateCheck() {
  if (HandleAllocated()) {
    SendMessageW(static_cast<HWND>(Handle()), BM_SETCHECK, fChecked ? BST_CHECKED : BST_UNCHECKED,
                 0);
  }
}

bool TRadioButton::NotificationMessage(TMessage& aMessage) {
  if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == BN_CLICKED) {
    SetChecked(true);
    aMessage.Result = 0;
    return true;
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
