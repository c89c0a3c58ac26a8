#include "ui/list_box.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/win32/wide_string.h"
#include "ui/style.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

constexpr UINT_PTR kListSubclass = 1;

// The pointer's moves and shape over the list reach the list's window only.
LRESULT CALLBACK ListBoxSubclassProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam,
                                     UINT_PTR, DWORD_PTR) {
  // When no TListBox belongs to the window, the message goes on to the system's own handling.
  auto* list = dynamic_cast<TListBox*>(TWinControl::FindControl(aWindow));
  if (list != nullptr) {
    switch (aMessage) {
      case WM_MOUSEMOVE:
        // The coordinates are signed: with the mouse captured the pointer may be left of or above
        // the list, and 0xFFFB must read as -5, not 65531.
        list->MouseMove(static_cast<TShiftState>(aWParam), static_cast<short>(LOWORD(aLParam)),
                        static_cast<short>(HIWORD(aLParam)));
        break;
      case WM_SETCURSOR:
        // Only the client area gets the hand, so the scroll bar keeps its arrow. Returning TRUE
        // ends the handling; otherwise the default procedure would set the class's cursor again.
        if (list->Cursor == TCursor::crHandPoint && LOWORD(aLParam) == HTCLIENT) {
          SetCursor(LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
        break;
      case WM_NCDESTROY:
        RemoveWindowSubclass(aWindow, ListBoxSubclassProc, kListSubclass);
        break;
      default:
        break;
    }
  }
  return DefSubclassProc(aWindow, aMessage, aWParam, aLParam);
}

class TListBoxWindow final : public win32::TWindowPeer<TListBoxPeer> {
 public:
  explicit TListBoxWindow(TListBox& aBox) : TWindowPeer(aBox), fBox(aBox) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    aParams.WinClassName = "LISTBOX";
    // LBS_NOTIFY is needed for LBN_SELCHANGE and LBS_OWNERDRAWFIXED for WM_DRAWITEM. With
    // LBS_HASSTRINGS the list copies the text it is given instead of keeping the bare pointer.
    aParams.Style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                     LBS_NOINTEGRALHEIGHT;
    if (fBox.BorderStyle() != TBorderStyle::bsNone) {
      aParams.ExStyle |= WS_EX_CLIENTEDGE;
    }
  }

  void CreateWnd(const TCreateParams& aParams) override {
    fWindow.Create(aParams);
    if (Window() != nullptr) {
      SetWindowSubclass(Window(), ListBoxSubclassProc, kListSubclass, 0);
    }
    // The entries can be sent only once the window exists; UpdateItems itself returns early if the
    // creation gave none.
    UpdateItems();
  }

  int TopIndex() const override {
    if (Window() == nullptr) {
      return 0;
    }
    return static_cast<int>(SendMessageW(Window(), LB_GETTOPINDEX, 0, 0));
  }

  void UpdateItems() override {
    HWND window = Window();
    if (window == nullptr) {
      return;
    }
    // The window asked its parent for the height while it was made, before the form knew it;
    // the list's own height is given now.
    SendMessageW(window, LB_SETITEMHEIGHT, 0, MAKELPARAM(fBox.ItemHeight(), 0));
    SendMessageW(window, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : fBox.Items().Vector()) {
      // The wide string lives until the end of this statement, which is long enough because the
      // list copies it.
      SendMessageW(window, LB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(platform::win32::ToWide(item).c_str()));
    }
    // Emptying the list has also dropped its selection, so it is set again from the control.
    UpdateSelection();
  }

  void UpdateSelection() override {
    if (Window() != nullptr) {
      // An index of -1 clears the selection. The system sends no LBN_SELCHANGE for this message,
      // so Select is not called back.
      SendMessageW(Window(), LB_SETCURSEL, static_cast<WPARAM>(fBox.ItemIndex()), 0);
    }
  }

  bool NotificationMessage(TMessage& aMessage) override {
    if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == LBN_SELCHANGE) {
      fBox.Select(static_cast<int>(SendMessageW(Window(), LB_GETCURSEL, 0, 0)));
      aMessage.Result = 0;
      return true;
    }
    if (aMessage.Msg == WM_CTLCOLORLISTBOX) {
      // The part below the entries in the list's colour too.
      aMessage.Result = reinterpret_cast<std::intptr_t>(win32::SolidBrush(fBox.Color()));
      return true;
    }
    if (aMessage.Msg == WM_DRAWITEM) {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(aMessage.LParam);
      const bool selected = (item->itemState & ODS_SELECTED) != 0;
      const TColor face = selected ? GetSysColor(COLOR_HIGHLIGHT) : fBox.Color();
      FillRect(item->hDC, &item->rcItem, win32::SolidBrush(face));
      const int index = static_cast<int>(item->itemID);
      const TStringList& items = fBox.Items();
      if (index >= 0 && index < items.Count()) {
        win32::DrawCenteredText(item->hDC, item->rcItem, items[index],
                                selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ActiveStyle().Text,
                                win32::ControlFont(fBox));
      }
      if ((item->itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(item->hDC, &item->rcItem);
      }
      aMessage.Result = TRUE;
      return true;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TListBox& fBox;
};

}  // namespace

std::unique_ptr<TListBoxPeer> win32::TWin32Backend::ListBox(TListBox& aBox) const {
  return std::make_unique<TListBoxWindow>(aBox);
}

}  // namespace qm::ui
