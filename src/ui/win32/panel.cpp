/*
 * Paints a panel in a window class of its own and makes the peer that creates that window. The
 * window procedure looks the control up from the window at each message, takes over erasing and
 * painting, and leaves the rest to the system. Painting works from the outside in, as each frame
 * shrinks the rectangle that the next step uses.
 */
#include "ui/panel.h"

#include <windows.h>

#include "ui/style.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kPanelClass = L"TPanel";

void BevelColors(TBevelCut aCut, TColor aFace, TColor& aTopLeft, TColor& aBottomRight) {
  switch (aCut) {
    case TBevelCut::bvLowered:
      aTopLeft = GetSysColor(COLOR_BTNSHADOW);
      aBottomRight = GetSysColor(COLOR_BTNHIGHLIGHT);
      break;
    case TBevelCut::bvRaised:
      aTopLeft = GetSysColor(COLOR_BTNHIGHLIGHT);
      aBottomRight = GetSysColor(COLOR_BTNSHADOW);
      break;
    // A bvSpace bevel still takes up its width, but in the face colour, so it cannot be seen.
    case TBevelCut::bvNone:
    case TBevelCut::bvSpace:
      aTopLeft = aFace;
      aBottomRight = aFace;
      break;
  }
}

void PaintPanel(HWND aWindow, const TPanel& aPanel) {
  PAINTSTRUCT paint;
  HDC context = BeginPaint(aWindow, &paint);
  RECT rect{};
  GetClientRect(aWindow, &rect);
  const TColor face = aPanel.Color();
  TColor topLeft = face;
  TColor bottomRight = face;
  if (aPanel.BevelOuter() != TBevelCut::bvNone) {
    BevelColors(aPanel.BevelOuter(), face, topLeft, bottomRight);
    win32::Frame3D(context, rect, topLeft, bottomRight, aPanel.BevelWidth());
  }
  // With bevels of width 1 on both sides of a border of width 2, a client area of 200 by 100
  // leaves 4,4 to 196,96 for the fill and the caption.
  win32::Frame3D(context, rect, face, face, aPanel.BorderWidth());
  if (aPanel.BevelInner() != TBevelCut::bvNone) {
    BevelColors(aPanel.BevelInner(), face, topLeft, bottomRight);
    win32::Frame3D(context, rect, topLeft, bottomRight, aPanel.BevelWidth());
  }
  FillRect(context, &rect, win32::SolidBrush(face));
  win32::DrawCenteredText(context, rect, aPanel.Caption(), ActiveStyle().Text,
                          win32::ControlFont(aPanel));
  EndPaint(aWindow, &paint);
}

LRESULT CALLBACK PanelWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  const auto* panel = dynamic_cast<const TPanel*>(TWinControl::FindControl(aWindow));
  // While CreateWindowExW still runs, TWindow::Create has not yet tied the control to the window,
  // so such messages get the system's default handling.
  if (panel != nullptr) {
    switch (aMessage) {
      case WM_ERASEBKGND:
        return 1;  // the whole panel is painted at once
      case WM_PAINT:
        PaintPanel(aWindow, *panel);
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

std::unique_ptr<TWinControlPeer> win32::TWin32Backend::Panel(TPanel& aPanel) const {
  return std::make_unique<win32::TOwnClassWindow>(aPanel, kPanelClass, PanelWindowProc);
}

}  // namespace qm::ui
