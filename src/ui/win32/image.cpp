/*
 * Shows a picture in a window of its own class and reports clicks on it. To paint, it fills the
 * window with the control's colour, blends the picture onto that colour in memory and stretches
 * the result into the rectangle the control gives. The blending is done anew for each paint, so a
 * changed colour or picture shows at the next one.
 */
#include "ui/image.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kImageClass = L"TImage";

// The picture as a device-independent bitmap wants it: blue, green, red, and each pixel's
// transparent part showing aBackground.
std::vector<std::uint8_t> BlendedBgra(const scenegraph::TTextureImage& aPicture,
                                      TColor aBackground) {
  // Red is the lowest byte: 0x00FF8000 is red 0, green 128, blue 255.
  const int backRed = static_cast<int>(aBackground & 0xFF);
  const int backGreen = static_cast<int>((aBackground >> 8) & 0xFF);
  const int backBlue = static_cast<int>((aBackground >> 16) & 0xFF);
  std::vector<std::uint8_t> pixels(aPicture.Rgba.size());
  // Steps by whole pixels of four bytes; an incomplete one at the end stays zero.
  for (size_t i = 0; i + 3 < aPicture.Rgba.size(); i += 4) {
    const int alpha = aPicture.Rgba[i + 3];
    auto blend = [alpha](int aFront, int aBack) {
      // The 127 rounds to the nearest value: 100 over 0 with alpha 129 gives 13027 / 255 = 51,
      // where 12900 / 255 would be cut to 50. Alpha 255 gives exactly the front and 0 exactly the
      // back.
      return static_cast<std::uint8_t>((aFront * alpha + aBack * (255 - alpha) + 127) / 255);
    };
    pixels[i] = blend(aPicture.Rgba[i + 2], backBlue);
    pixels[i + 1] = blend(aPicture.Rgba[i + 1], backGreen);
    pixels[i + 2] = blend(aPicture.Rgba[i], backRed);
    pixels[i + 3] = 0;
  }
  return pixels;
}

void PaintImage(HWND aWindow, const TImage& aImage) {
  PAINTSTRUCT paint;
  HDC context = BeginPaint(aWindow, &paint);
  RECT client{};
  GetClientRect(aWindow, &client);
  FillRect(context, &client, win32::SolidBrush(aImage.Color()));
  const auto& picture = aImage.Picture();
  const TRect place = aImage.PictureRect();
  if (picture != nullptr && place.Right > place.Left && place.Bottom > place.Top) {
    const std::vector<std::uint8_t> pixels = BlendedBgra(*picture, aImage.Color());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture->Width;
    info.bmiHeader.biHeight = -picture->Height;  // the top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the packed pixels can be passed as they are.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(context, HALFTONE);
    // The system wants the brush origin set again after HALFTONE is chosen.
    SetBrushOrgEx(context, 0, 0, nullptr);
    StretchDIBits(context, place.Left, place.Top, place.Right - place.Left,
                  place.Bottom - place.Top, 0, 0, picture->Width, picture->Height, pixels.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
  }
  EndPaint(aWindow, &paint);
}

LRESULT CALLBACK ImageWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  auto* image = dynamic_cast<TImage*>(TWinControl::FindControl(aWindow));
  if (image != nullptr) {
    switch (aMessage) {
      case WM_ERASEBKGND:
        return 1;  // the whole control is painted at once
      case WM_PAINT:
        PaintImage(aWindow, *image);
        return 0;
      case WM_LBUTTONDOWN:
        // With the capture, the release comes here even when the mouse has left the control.
        SetCapture(aWindow);
        return 0;
      case WM_LBUTTONUP: {
        // A click: pressed and released over the control.
        const bool captured = GetCapture() == aWindow;
        // The capture has to be checked before it is released. A release whose press began
        // elsewhere finds none and makes no click. It is let go before Click, so the handler does
        // not run with the mouse still captured.
        ReleaseCapture();
        // Read as signed, since a release left of or above the control has negative coordinates.
        const POINT point{static_cast<short>(LOWORD(aLParam)), static_cast<short>(HIWORD(aLParam))};
        RECT client{};
        GetClientRect(aWindow, &client);
        if (captured && PtInRect(&client, point)) {
          image->Click();
        }
        return 0;
      }
      default:
        break;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

std::unique_ptr<TWinControlPeer> win32::TWin32Backend::Image(TImage& aImage) const {
  return std::make_unique<win32::TOwnClassWindow>(aImage, kImageClass, ImageWindowProc);
}

}  // namespace qm::ui
