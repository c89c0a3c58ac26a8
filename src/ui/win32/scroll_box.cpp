/*
 * Gives a TScrollBox a window with a vertical scroll bar. The position is held by the control:
 * scroll bar and wheel messages are turned into a wanted position for ScrollTo, and
 * UpdateScrollBar copies range, page and position back to the system's bar.
 */
#include "ui/scroll_box.h"

#include <windows.h>

#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kScrollBoxClass = L"TScrollBox";
// A click on an arrow of the scroll bar moves this far.
constexpr int kLineStep = 8;

void Scroll(HWND aWindow, TScrollBox& aBox, int aRequest) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  // Read for nTrackPos, the thumb's place in 32 bits; the message itself carries only 16, too few
  // for tall contents.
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
      // No limit is applied in this function: this asks for the full content height, and a line up
      // from 0 asks for -8.
      position = aBox.ContentHeight();
      break;
    default:
      // Other requests, such as SB_ENDSCROLL when the mouse is let go, move nothing.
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
        // One notch of 120 moves three line steps, 24 pixels, and upwards when the wheel turns
        // away from the user. Multiplying first keeps the finer steps of smooth wheels: a delta of
        // 30 gives 6 pixels, where dividing first would give 0.
        box->ScrollTo(box->ScrollPosition() -
                      GET_WHEEL_DELTA_WPARAM(aWParam) * 3 * kLineStep / WHEEL_DELTA);
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

class TScrollBoxWindow final : public win32::TWindowPeer<TScrollBoxPeer> {
 public:
  explicit TScrollBoxWindow(TScrollBox& aBox) : TWindowPeer(aBox), fBox(aBox) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    // The class must exist before the window is created. Repeating this for each scroll box does
    // no harm, as an existing class is left alone.
    win32::RegisterControlClass(kScrollBoxClass, ScrollBoxWindowProc);
    aParams.WinClassName = "TScrollBox";
    aParams.Style |= WS_VSCROLL;
    if (fBox.BorderStyle() != TBorderStyle::bsNone) {
      aParams.ExStyle |= WS_EX_CLIENTEDGE;
    }
  }

  void CreateWnd(const TCreateParams& aParams) override {
    fWindow.Create(aParams);
    UpdateScrollBar();
  }

  void UpdateScrollBar() override {
    HWND window = Window();
    if (window == nullptr) {
      return;
    }
    const bool shown = fBox.ScrollBarShown();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The maximum is inclusive, and the system lets the thumb go to nMax - nPage + 1. A content of
    // 500 with a page of 200 gives 499 - 200 + 1 = 300, exactly the content's hidden part.
    info.nMax = shown ? fBox.ContentHeight() - 1 : 0;
    info.nPage = shown ? static_cast<UINT>(fBox.InnerHeight()) : 0;
    info.nPos = fBox.ScrollPosition();
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    // Comes after SetScrollInfo, which may itself show or hide the bar according to the range; the
    // control's own answer is to be the last word.
    ShowScrollBar(window, SB_VERT, shown ? TRUE : FALSE);
  }

 private:
  TScrollBox& fBox;
};

}  // namespace

std::unique_ptr<TScrollBoxPeer> win32::TWin32Backend::ScrollBox(TScrollBox& aBox) const {
  return std::make_unique<TScrollBoxWindow>(aBox);
}

int win32::TWin32Backend::ScrollBarWidth() const {
  return GetSystemMetrics(SM_CXVSCROLL);
}

}  // namespace qm::ui
