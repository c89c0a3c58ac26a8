#include "ui/page_control.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide_string.h"
#include "ui/access_key.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kTabSheetClass = L"TTabSheet";

LRESULT CALLBACK TabSheetWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  if (aMessage == WM_ERASEBKGND) {
    if (const auto* sheet = dynamic_cast<const TTabSheet*>(TWinControl::FindControl(aWindow))) {
      RECT rect{};
      GetClientRect(aWindow, &rect);
      FillRect(reinterpret_cast<HDC>(aWParam), &rect, win32::SolidBrush(sheet->Color()));
      // A result other than zero tells the system that the background is done.
      return 1;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

class TPageControlWindow final : public win32::TWindowPeer<TPageControlPeer> {
 public:
  explicit TPageControlWindow(TPageControl& aControl) : TWindowPeer(aControl), fControl(aControl) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    // The tab control's class must be registered before a window of it can be created.
    win32::InitCommonControlClasses(ICC_TAB_CLASSES);
    aParams.WinClassName = "SysTabControl32";
    // WS_CLIPSIBLINGS keeps the tab control from painting over sibling windows that lie above it.
    aParams.Style |= WS_TABSTOP | WS_CLIPSIBLINGS;
    if (fControl.MultiLine()) {
      aParams.Style |= TCS_MULTILINE;
    }
  }

  TRect DisplayRect() const override {
    // The system's own rows of tabs at the control's size.
    RECT rect{0, 0, fControl.Width(), fControl.Height()};
    // FALSE asks for the way from the whole control to the area for the pages; TRUE would
    // calculate the reverse.
    SendMessageW(Window(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    // In a control smaller than its tabs and edges the right side can end up left of the left one.
    // Left 4 and right -1 become right 4, an empty area instead of a negative width.
    return TRect{rect.left, rect.top, std::max(rect.right, rect.left),
                 std::max(rect.bottom, rect.top)};
  }

  void UpdateTabs() override {
    HWND window = Window();
    if (window == nullptr) {
      return;
    }
    SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
    win32::FitTabPadding(window, fControl);
    for (int i = 0; i < fControl.PageCount(); ++i) {
      std::wstring caption = platform::win32::ToWide(fControl.Pages(i)->Caption());
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&item));
    }
    UpdateTabIndex();
  }

  void UpdateTabIndex() override {
    if (Window() != nullptr) {
      // The system sends no TCN_SELCHANGE for this message, so it does not lead back into
      // SelectTab.
      SendMessageW(Window(), TCM_SETCURSEL, static_cast<WPARAM>(fControl.ActivePageIndex()), 0);
    }
  }

  bool NotificationMessage(TMessage& aMessage) override {
    if (aMessage.Msg == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(aMessage.LParam);
      if (header->code == TCN_SELCHANGE) {
        // The notification comes after the change, so the tab control already answers with the new
        // tab.
        fControl.SelectTab(static_cast<int>(SendMessageW(Window(), TCM_GETCURSEL, 0, 0)));
        aMessage.Result = 0;
        return true;
      }
      if (header->code == TCN_SELCHANGING) {
        aMessage.Result = FALSE;  // the user may always leave a page
        return true;
      }
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TPageControl& fControl;
};

}  // namespace

// The system may measure a tab by its text with the "&" that marks the access key (Wine does),
// so a tab would grow by that character and the rows of tabs no longer fit: the space beside
// the text gives it back, in the window's font.
void win32::FitTabPadding(HWND aWindow, const TPageControl& aControl) {
  bool marked = false;
  for (int i = 0; i < aControl.PageCount(); ++i) {
    marked = marked || AccessKeyOf(aControl.Pages(i)->Caption()) != 0;
  }
  if (aWindow == nullptr || !marked) {
    return;
  }
  HDC context = GetDC(aWindow);
  const HGDIOBJ old = SelectObject(context, win32::ControlFont(aControl));
  SIZE ampersand{};
  GetTextExtentPoint32W(context, L"&", 1, &ampersand);
  SelectObject(context, old);
  ReleaseDC(aWindow, context);
  // The system's padding: 6 pixels on either side, 3 above and below.
  constexpr int kPadding = 6;
  constexpr int kVerticalPadding = 3;
  const int padding = std::max(1, kPadding - (static_cast<int>(ampersand.cx) + 1) / 2);
  SendMessageW(aWindow, TCM_SETPADDING, 0, MAKELPARAM(padding, kVerticalPadding));
}

// Where there are windows, the sheet has one that fills it with its colour.
std::unique_ptr<TWinControlPeer> win32::TWin32Backend::TabSheet(TTabSheet& aSheet) const {
  return std::make_unique<win32::TOwnClassWindow>(aSheet, kTabSheetClass, TabSheetWindowProc);
}

std::unique_ptr<TPageControlPeer> win32::TWin32Backend::PageControl(TPageControl& aControl) const {
  return std::make_unique<TPageControlWindow>(aControl);
}

}  // namespace qm::ui
