/*
 * Gives a push button its system window and turns the system's click notification into the
 * control's Click. The form passes WM_COMMAND to the control whose window sent it;
 * NotificationMessage here answers the click and leaves other notifications to fWindow.
 */
#include "ui/button.h"

#include <windows.h>
#include "ui/win32/backend.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

class TButtonWindow final : public win32::TWindowPeer<> {
 public:
  explicit TButtonWindow(TButton& aButton) : TWindowPeer(aButton), fButton(aButton) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    aParams.WinClassName = "BUTTON";
    // Default is read as the parameters are built, so it has to be set before that.
    aParams.Style |= WS_TABSTOP | (fButton.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  }

  bool NotificationMessage(TMessage& aMessage) override {
    if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == BN_CLICKED) {
      fButton.Click();
      aMessage.Result = 0;
      return true;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TButton& fButton;
};

}  // namespace

std::unique_ptr<TWinControlPeer> win32::TWin32Backend::Button(TButton& aButton) const {
  return std::make_unique<TButtonWindow>(aButton);
}

}  // namespace qm::ui
