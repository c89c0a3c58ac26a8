/*
 * Draws a speed button and turns mouse, focus and key messages into calls on the control. The
 * window procedure finds the button from its window, reports the pointer and the presses to it,
 * and the painting reads the resulting state back through Pressed and Hot. The mouse is captured
 * from press to release, so a press can be followed outside the window and ended when the capture
 * is lost. A click may destroy the button, so the handlers return without touching it afterwards.
 */
#include "ui/speed_button.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/win32/wide_string.h"
#include "ui/application.h"
#include "ui/style.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kSpeedButtonClass = L"TSpeedButton";

// Set while the button itself lets go of the mouse, so that the loss of the capture does not
// count as a press broken off.
bool gReleasing = false;

// The glyph over aGround (what shows through its transparent pixels), greyed when disabled,
// drawn with its top left corner at aX, aY.
void DrawGlyph(HDC aContext, const TBitmap& aGlyph, int aX, int aY, TColor aGround, bool aEnabled) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(aGlyph.Pixels().size());
  for (TColor color : aGlyph.Pixels()) {
    // Transparent pixels are tested first, so the ground that shows through is not greyed with the
    // glyph.
    if (aGlyph.Transparent && color == aGlyph.TransparentColor) {
      color = aGround;
    } else if (!aEnabled) {
      // The weights add up to 100, and halving onto 128 keeps the result in the light range from
      // 128 to 255. Pure red gives 7650 / 100 = 76, then 128 + 38 = 166.
      const int grey = (RedOf(color) * 30 + GreenOf(color) * 59 + BlueOf(color) * 11) / 100;
      const int light = 128 + grey / 2;
      color = RGBColor(light, light, light);
    }
    // A 32-bit DIB wants blue in the lowest byte, while a TColor handed to GDI has red there, so
    // the channels are repacked.
    pixels.push_back(static_cast<std::uint32_t>(RedOf(color)) << 16 |
                     static_cast<std::uint32_t>(GreenOf(color)) << 8 |
                     static_cast<std::uint32_t>(BlueOf(color)));
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = aGlyph.Width();
  info.bmiHeader.biHeight = -aGlyph.Height();  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(aContext, aX, aY, static_cast<DWORD>(aGlyph.Width()),
                    static_cast<DWORD>(aGlyph.Height()), 0, 0, 0,
                    static_cast<UINT>(aGlyph.Height()), pixels.data(), &info, DIB_RGB_COLORS);
}

void PaintSpeedButton(HWND aWindow, const TSpeedButton& aButton) {
  PAINTSTRUCT paint;
  HDC context = BeginPaint(aWindow, &paint);
  RECT rect{};
  GetClientRect(aWindow, &rect);
  const TColor face = aButton.Color();
  FillRect(context, &rect, win32::SolidBrush(face));
  // A pressed button whose pointer has moved off is drawn raised again, though the press goes on.
  const bool down = aButton.Pressed() && aButton.Hot();
  if (aButton.Flat()) {
    if (down) {
      DrawEdge(context, &rect, BDR_SUNKENOUTER, BF_RECT);
    } else if (aButton.Hot()) {
      DrawEdge(context, &rect, BDR_RAISEDINNER, BF_RECT);
    }
  } else {
    DrawEdge(context, &rect, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  // Two pixels is the thickness of the full edge; flat buttons use the same inset although their
  // edge is thinner.
  InflateRect(&rect, -2, -2);
  if (down) {
    OffsetRect(&rect, 1, 1);
  }

  // The glyph and the caption side by side, centred together.
  const TBitmap& glyph = *aButton.Glyph();
  const int glyphWidth = glyph.Empty() ? 0 : glyph.Width();
  SIZE textSize{};
  const std::wstring caption = platform::win32::ToWide(aButton.Caption());
  if (!caption.empty()) {
    // Measured in the font that DrawCenteredText gets below, otherwise the text would not fit the
    // rectangle worked out for it.
    const HGDIOBJ font = SelectObject(context, win32::ControlFont(aButton));
    GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &textSize);
    SelectObject(context, font);
  }
  // The gap counts only between a glyph and a caption. In a client width of 100, a glyph of 16 and
  // a text of 40 make a total of 60, so left is (2 + 98 - 60) / 2 = 20 and the text runs from 40
  // to 80.
  const int spacing = glyphWidth > 0 && textSize.cx > 0 ? 4 : 0;
  const int total = glyphWidth + spacing + textSize.cx;
  const int left = (rect.left + rect.right - total) / 2;
  const bool enabled = aButton.EnabledInParents();
  if (glyphWidth > 0) {
    DrawGlyph(context, glyph, left, (rect.top + rect.bottom - glyph.Height()) / 2, face, enabled);
  }
  if (textSize.cx > 0) {
    const RECT textRect{left + glyphWidth + spacing, rect.top, left + total, rect.bottom};
    win32::DrawCenteredText(context, textRect, aButton.Caption(),
                            enabled ? ActiveStyle().Text : GetSysColor(COLOR_GRAYTEXT),
                            win32::ControlFont(aButton));
  }
  if (GetFocus() == aWindow) {
    // Taken afresh from the client area, because rect has moved by a pixel when the button is
    // down.
    RECT focus{};
    GetClientRect(aWindow, &focus);
    InflateRect(&focus, -2, -2);
    DrawFocusRect(context, &focus);
  }
  EndPaint(aWindow, &paint);
}

bool PointerInside(HWND aWindow, LPARAM aLParam) {
  RECT client{};
  GetClientRect(aWindow, &client);
  // The coordinates are signed: with the mouse captured, a pointer left of the window gives
  // 0xFFFF, which must be read as -1 and not 65535.
  const POINT point{static_cast<short>(LOWORD(aLParam)), static_cast<short>(HIWORD(aLParam))};
  return PtInRect(&client, point) != FALSE;
}

LRESULT CALLBACK SpeedButtonWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam,
                                       LPARAM aLParam) {
  auto* button = dynamic_cast<TSpeedButton*>(TWinControl::FindControl(aWindow));
  if (button == nullptr) {
    return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
  }
  try {
    switch (aMessage) {
      case WM_ERASEBKGND:
        return 1;  // the whole button is painted at once
      case WM_PAINT:
        PaintSpeedButton(aWindow, *button);
        return 0;
      case WM_MOUSEMOVE:
        if (PointerInside(aWindow, aLParam)) {
          if (!button->Hot()) {
            // A request for WM_MOUSELEAVE is used up once that message comes, so it is made again
            // each time the pointer enters.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, aWindow, 0};
            TrackMouseEvent(&track);
            button->MouseEnter();
          }
        } else {
          button->MouseLeave();  // pressed, the button still follows the pointer
        }
        return 0;
      case WM_MOUSELEAVE:
        button->MouseLeave();
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        // Without the capture, a release outside the window would go to another window and the
        // press would stay open.
        SetCapture(aWindow);
        button->MouseDown();
        return 0;
      case WM_LBUTTONUP:
        // ReleaseCapture sends WM_CAPTURECHANGED to this procedure before it returns; the flag
        // keeps that case from ending the press ahead of MouseUp.
        gReleasing = true;
        ReleaseCapture();
        gReleasing = false;
        // The leave is reported before MouseUp, so the button knows the pointer is outside when
        // the press ends.
        if (!PointerInside(aWindow, aLParam)) {
          button->MouseLeave();
        }
        // The click may free the button: nothing of it is used after this.
        button->MouseUp();
        return 0;
      case WM_CAPTURECHANGED:
        // Another window took the mouse during a press, so it is ended in the same order as a
        // release outside.
        if (!gReleasing && button->Pressed()) {
          button->MouseLeave();
          button->MouseUp();
        }
        return 0;
      case WM_ENABLE:
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        // The greyed look and the focus rectangle are drawn from the current state, so these
        // changes need a repaint.
        InvalidateRect(aWindow, nullptr, TRUE);
        return 0;
      case WM_KEYDOWN:
        // Space presses the button that has the focus, as it presses the system's buttons.
        if (aWParam == VK_SPACE && (aLParam & (1 << 30)) == 0) {
          button->Click();
          return 0;
        }
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    Application().HandleException(e);
    return 0;
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

std::unique_ptr<TWinControlPeer> win32::TWin32Backend::SpeedButton(TSpeedButton& aButton) const {
  return std::make_unique<win32::TOwnClassWindow>(aButton, kSpeedButtonClass,
                                                  SpeedButtonWindowProc);
}

}  // namespace qm::ui
