#include "ui/button_control.h"

#include <windows.h>

#include "ui/check_box.h"
#include "ui/radio_button.h"
#include "ui/win32/backend.h"
#include "ui/win32/window_peer.h"

namespace qm::ui::win32 {

namespace {

// The system's button of the kind aKind, checked as the control is.
class TButtonControlWindow final : public TWindowPeer<TButtonControlPeer> {
 public:
  TButtonControlWindow(TButtonControl& aButton, DWORD aKind)
      : TWindowPeer(aButton), fButton(aButton), fKind(aKind) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    aParams.WinClassName = "BUTTON";
    aParams.Style |= WS_TABSTOP | fKind;
  }

  void CreateWnd(const TCreateParams& aParams) override {
    fWindow.Create(aParams);
    UpdateCheck();
  }

  void UpdateCheck() override {
    if (Window() != nullptr) {
      SendMessageW(Window(), BM_SETCHECK, fButton.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }

  bool NotificationMessage(TMessage& aMessage) override {
    if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == BN_CLICKED) {
      // An automatic button has turned its tick over before it tells of the click; any other
      // is checked by the click.
      fButton.SetChecked(fKind != BS_AUTOCHECKBOX ||
                         SendMessageW(Window(), BM_GETCHECK, 0, 0) == BST_CHECKED);
      aMessage.Result = 0;
      return true;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TButtonControl& fButton;
  DWORD fKind;
};

}  // namespace

std::unique_ptr<TButtonControlPeer> TWin32Backend::CheckBox(TCheckBox& aBox) const {
  // The system turns the tick over itself before it tells of the click.
  return std::make_unique<TButtonControlWindow>(aBox, BS_AUTOCHECKBOX);
}

std::unique_ptr<TButtonControlPeer> TWin32Backend::RadioButton(TRadioButton& aButton) const {
  // Not the system's automatic kind: all windows of a form are siblings in the form's window,
  // so the system could not tell the groups apart; the control checks and unchecks itself.
  return std::make_unique<TButtonControlWindow>(aButton, BS_RADIOBUTTON);
}

}  // namespace qm::ui::win32
