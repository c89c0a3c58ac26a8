#include "ui/scroll_box.h"

#include <windows.h>

#include "ui/win32/painting.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kScrollBoxClass = L"TScrollBox";
// A click on an arrow of the scroll bar moves this far.
constexpr int kLineStep = 8;

void Scroll(HWND aWindow, TScrollBox& aBox, int aRequest) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(aWindow, SB_VERT, &info);
  const int page = aBox.InnerHeight();
  int position = aBox.ScrollPosition();
  switch (aRequest) {
    case SB_LINEUP:
      position -= kLineStep;
      break;
    case SB_LINEDOWN:
      position += kLineStep;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = aBox.ContentHeight();
      break;
    default:
      return;
  }
  aBox.ScrollTo(position);
}

LRESULT CALLBACK ScrollBoxWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  auto* box = dynamic_cast<TScrollBox*>(TWinControl::FindControl(aWindow));
  if (box != nullptr) {
    switch (aMessage) {
      case WM_ERASEBKGND: {
        RECT rect{};
        GetClientRect(aWindow, &rect);
        FillRect(reinterpret_cast<HDC>(aWParam), &rect, win32::SolidBrush(box->Color()));
        return 1;
      }
      case WM_VSCROLL:
        Scroll(aWindow, *box, LOWORD(aWParam));
        return 0;
      case WM_MOUSEWHEEL:
        box->ScrollTo(box->ScrollPosition() -
                      GET_WHEEL_DELTA_WPARAM(aWParam) * 3 * kLineStep / WHEEL_DELTA);
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

int TScrollBox::ScrollBarWidth() {
  return GetSystemMetrics(SM_CXVSCROLL);
}

void TScrollBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  win32::RegisterControlClass(kScrollBoxClass, ScrollBoxWindowProc);
  aParams.WinClassName = "TScrollBox";
  aParams.Style |= WS_VSCROLL;
  if (fBorderStyle != TBorderStyle::bsNone) {
    aParams.ExStyle |= WS_EX_CLIENTEDGE;
  }
}

void TScrollBox::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateScrollBar();
}

void TScrollBox::UpdateScrollBar() const {
  if (!HandleAllocated()) {
    return;
  }
  HWND window = static_cast<HWND>(Handle());
  const bool shown = ScrollBarShown();
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = shown ? ContentHeight() - 1 : 0;
  info.nPage = shown ? static_cast<UINT>(InnerHeight()) : 0;
  info.nPos = fScrollPosition;
  SetScrollInfo(window, SB_VERT, &info, TRUE);
  ShowScrollBar(window, SB_VERT, shown ? TRUE : FALSE);
}

}  // namespace qm::ui
