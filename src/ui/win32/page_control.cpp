#include "ui/page_control.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide_string.h"
#include "ui/win32/painting.h"

namespace qm::ui {

namespace {

void InitTabClass() {
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
}

constexpr const wchar_t* kTabSheetClass = L"TTabSheet";

LRESULT CALLBACK TabSheetWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  if (aMessage == WM_ERASEBKGND) {
    if (const auto* sheet = dynamic_cast<const TTabSheet*>(TWinControl::FindControl(aWindow))) {
      RECT rect{};
      GetClientRect(aWindow, &rect);
      FillRect(reinterpret_cast<HDC>(aWParam), &rect, win32::SolidBrush(sheet->Color()));
      return 1;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

void TTabSheet::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  win32::RegisterControlClass(kTabSheetClass, TabSheetWindowProc);
  aParams.WinClassName = "TTabSheet";
}

void TPageControl::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  InitTabClass();
  aParams.WinClassName = "SysTabControl32";
  aParams.Style |= WS_TABSTOP | WS_CLIPSIBLINGS;
  if (fMultiLine) {
    aParams.Style |= TCS_MULTILINE;
  }
}

void TPageControl::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateTabs();
}

TRect TPageControl::DisplayRect() const {
  if (!HandleAllocated()) {
    return EstimatedDisplayRect();
  }
  // The system's own rows of tabs at the control's size.
  RECT rect{0, 0, Width(), Height()};
  SendMessageW(static_cast<HWND>(Handle()), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return TRect{rect.left, rect.top, std::max(rect.right, rect.left),
               std::max(rect.bottom, rect.top)};
}

void TPageControl::UpdateTabs() {
  if (HandleAllocated()) {
    HWND window = static_cast<HWND>(Handle());
    SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < PageCount(); ++i) {
      std::wstring caption = platform::win32::ToWide(Pages(i)->Caption());
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&item));
    }
    UpdateTabIndex();
  }
  AlignControls();
}

void TPageControl::UpdateTabIndex() {
  if (HandleAllocated()) {
    SendMessageW(static_cast<HWND>(Handle()), TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()),
                 0);
  }
}

bool TPageControl::NotificationMessage(TMessage& aMessage) {
  if (aMessage.Msg == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(aMessage.LParam);
    if (header->code == TCN_SELCHANGE) {
      SelectTab(static_cast<int>(SendMessageW(static_cast<HWND>(Handle()), TCM_GETCURSEL, 0, 0)));
      aMessage.Result = 0;
      return true;
    }
    if (header->code == TCN_SELCHANGING) {
      aMessage.Result = FALSE;  // the user may always leave a page
      return true;
    }
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
