/*
 * Backs a drop-down list control with the system's COMBOBOX window. The control holds the items
 * and the selection; the peer copies them into the window at creation and on each update, and
 * reports the user's choice through Choose.
 */
#include "ui/combo_box.h"

#include <windows.h>

#include "platform/win32/wide_string.h"
#include "ui/win32/backend.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

// How far the opened list reaches below the box: the system keeps the box itself one line
// high and takes the height of its window for the list.
constexpr int kDropDownHeight = 200;

class TComboBoxWindow final : public win32::TWindowPeer<TComboBoxPeer> {
 public:
  explicit TComboBoxWindow(TComboBox& aBox) : TWindowPeer(aBox), fBox(aBox) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    aParams.WinClassName = "COMBOBOX";
    aParams.Style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // A box 24 high asks for a window 224 high.
    aParams.Height += kDropDownHeight;
  }

  void CreateWnd(const TCreateParams& aParams) override {
    fWindow.Create(aParams);
    UpdateItems();
  }

  void PlaceWindow() override {
    fWindow.Place();
    // Adds the list's height just as CreateParams does, so that a moved or resized box keeps room
    // for its list.
    SetWindowPos(Window(), nullptr, fBox.FormLeft(), fBox.FormTop(), fBox.Width(),
                 fBox.Height() + kDropDownHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void UpdateItems() override {
    HWND window = Window();
    if (window == nullptr) {
      return;
    }
    // This drops the selection along with the items, which is why UpdateSelection follows the
    // refill.
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : fBox.Items().Vector()) {
      SendMessageW(window, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(platform::win32::ToWide(item).c_str()));
    }
    UpdateSelection();
  }

  void UpdateSelection() override {
    if (Window() != nullptr) {
      // An ItemIndex of -1 clears the selection.
      SendMessageW(Window(), CB_SETCURSEL, static_cast<WPARAM>(fBox.ItemIndex()), 0);
    }
  }

  bool NotificationMessage(TMessage& aMessage) override {
    // The system sends CBN_SELCHANGE for the user's choice but not for CB_SETCURSEL, so
    // UpdateSelection does not come back here as a choice.
    if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == CBN_SELCHANGE) {
      fBox.Choose(static_cast<int>(SendMessageW(Window(), CB_GETCURSEL, 0, 0)));
      aMessage.Result = 0;
      return true;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TComboBox& fBox;
};

}  // namespace

std::unique_ptr<TComboBoxPeer> win32::TWin32Backend::ComboBox(TComboBox& aBox) const {
  return std::make_unique<TComboBoxWindow>(aBox);
}

}  // namespace qm::ui
