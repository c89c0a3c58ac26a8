#include "ui/button_control.h"

#include <windows.h>

#include <commctrl.h>

#include "ui/check_box.h"
#include "ui/radio_button.h"
#include "ui/win32/backend.h"
#include "ui/win32/window_peer.h"

namespace qm::ui::win32 {

namespace {

// A box or radio button without a caption of its own (a label beside it names it) has no text
// for the system to frame when it has the focus: the frame goes round the whole button. Its
// window's text is its accessible name, which it does not show.
LRESULT CALLBACK CaptionlessButtonProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam,
                                       UINT_PTR, DWORD_PTR aButton) {
  const auto* button = reinterpret_cast<const TButtonControl*>(aButton);
  const LRESULT result = DefSubclassProc(aWindow, aMessage, aWParam, aLParam);
  if (!button->Caption().empty()) {
    return result;
  }
  switch (aMessage) {
    case WM_PAINT:
      if (GetFocus() == aWindow) {
        HDC context = GetDC(aWindow);
        RECT client{};
        GetClientRect(aWindow, &client);
        DrawFocusRect(context, &client);
        ReleaseDC(aWindow, context);
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_UPDATEUISTATE:
    case WM_ENABLE:
      // The system draws these changes at once and in part; the whole button is drawn again.
      InvalidateRect(aWindow, nullptr, TRUE);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(aWindow, CaptionlessButtonProc, 0);
      break;
    default:
      break;
  }
  return result;
}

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
    if (Window() != nullptr) {
      SetWindowSubclass(Window(), CaptionlessButtonProc, 0, reinterpret_cast<DWORD_PTR>(&fButton));
    }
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
    const bool colours = aMessage.Msg == WM_CTLCOLORSTATIC || aMessage.Msg == WM_CTLCOLORBTN;
    const bool answered = fWindow.NotificationMessage(aMessage);
    if (answered && colours && fButton.Caption().empty()) {
      // The name in the window is for assistive technology, not to be seen.
      SetTextColor(reinterpret_cast<HDC>(aMessage.WParam), fButton.Color());
    }
    return answered;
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
