#include "ui/button.h"

#include <windows.h>

namespace qm::ui {

void TButton::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  aParams.WinClassName = "BUTTON";
  aParams.Style |= WS_TABSTOP | (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

bool TButton::NotificationMessage(TMessage& aMessage) {
  if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == BN_CLICKED) {
    Click();
    aMessage.Result = 0;
    return true;
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
