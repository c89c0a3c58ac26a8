#include "ui/group_box.h"

#include <windows.h>

#include "platform/win32/wide_string.h"
#include "ui/application.h"
#include "ui/style.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kGroupBoxClass = L"TGroupBox";

// Painted by the control itself: the system's group box leaves its inside unpainted, and the
// form's window does not paint under its child windows.
void PaintGroupBox(HWND aWindow, const TGroupBox& aBox) {
  PAINTSTRUCT paint;
  HDC context = BeginPaint(aWindow, &paint);
  RECT rect{};
  GetClientRect(aWindow, &rect);
  FillRect(context, &rect, win32::SolidBrush(aBox.Color()));
  HGDIOBJ oldFont = SelectObject(context, win32::ControlFont(aBox));
  const std::wstring caption = platform::win32::ToWide(aBox.Caption());
  // The caption as drawn, its "&" taken as the mark of the access key.
  RECT measured{0, 0, 0, 0};
  DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &measured,
            DT_CALCRECT | DT_SINGLELINE);
  SIZE extent{measured.right - measured.left, measured.bottom - measured.top};
  if (caption.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    extent.cy = metrics.tmHeight;
  }
  RECT frame = rect;
  frame.top += extent.cy / 2;
  DrawEdge(context, &frame, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    RECT text{8, 0, 8 + extent.cx + 4, extent.cy};
    FillRect(context, &text, win32::SolidBrush(aBox.Color()));
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, ActiveStyle().Text);
    // The caption's "&" marks its access key, shown underlined.
    RECT textRect{text.left + 2, 0, text.right, extent.cy};
    DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  SelectObject(context, oldFont);
  EndPaint(aWindow, &paint);
}

// The height of the caption's line in the box's font.
int CaptionHeight(HWND aWindow, const TGroupBox& aBox) {
  HDC context = GetDC(aWindow);
  HGDIOBJ oldFont = SelectObject(context, win32::ControlFont(aBox));
  TEXTMETRICW metrics{};
  GetTextMetricsW(context, &metrics);
  SelectObject(context, oldFont);
  ReleaseDC(aWindow, context);
  return metrics.tmHeight;
}

LRESULT CALLBACK GroupBoxWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  auto* box = dynamic_cast<TGroupBox*>(TWinControl::FindControl(aWindow));
  if (box != nullptr) {
    switch (aMessage) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        PaintGroupBox(aWindow, *box);
        return 0;
      case WM_LBUTTONDOWN:
        // A click on the caption chooses the control it names.
        if (static_cast<short>(HIWORD(aLParam)) < CaptionHeight(aWindow, *box)) {
          try {
            box->Click();
          } catch (const std::exception& e) {
            Application().HandleException(e);
          }
        }
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

std::unique_ptr<TWinControlPeer> win32::TWin32Backend::GroupBox(TGroupBox& aBox) const {
  return std::make_unique<win32::TOwnClassWindow>(aBox, kGroupBoxClass, GroupBoxWindowProc);
}

}  // namespace qm::ui
