/*
 * Keeps GDI brushes and fonts in static maps and draws frames and text with them for controls that
 * paint themselves. The maps keep using the handles they give out, so a caller may select one or
 * return it but must not delete it. The font overloads end in ControlFont(int), where a size is
 * worked out once for each resolution. The maps are unlocked, so calls have to come from one
 * thread.
 */
#include "ui/win32/painting.h"

#include <map>

#include "base/exception.h"
#include "platform/win32/wide_string.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/win32/backend.h"

namespace qm::ui::win32 {

HBRUSH SolidBrush(TColor aColor) {
  // A form uses a handful of colours; each brush is made once.
  static std::map<TColor, HBRUSH> brushes;
  auto found = brushes.find(aColor);
  if (found == brushes.end()) {
    found = brushes.emplace(aColor, CreateSolidBrush(aColor)).first;
  }
  return found->second;
}

void Frame3D(HDC aContext, RECT& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
  // The size test ends the loop early when the rectangle has no room for another ring. A rectangle
  // from 0,0 to 100,40 with aWidth 2 is left as 2,2 to 98,38.
  for (int i = 0; i < aWidth && aRect.right > aRect.left && aRect.bottom > aRect.top; ++i) {
    const RECT top{aRect.left, aRect.top, aRect.right, aRect.top + 1};
    const RECT left{aRect.left, aRect.top, aRect.left + 1, aRect.bottom};
    const RECT bottom{aRect.left, aRect.bottom - 1, aRect.right, aRect.bottom};
    const RECT right{aRect.right - 1, aRect.top, aRect.right, aRect.bottom};
    // Bottom and right go first, so the top right and bottom left corner pixels end up in
    // aTopLeft.
    FillRect(aContext, &bottom, SolidBrush(aBottomRight));
    FillRect(aContext, &right, SolidBrush(aBottomRight));
    FillRect(aContext, &top, SolidBrush(aTopLeft));
    FillRect(aContext, &left, SolidBrush(aTopLeft));
    InflateRect(&aRect, -1, -1);
  }
}

HFONT ControlFont(int aPixelsPerInch) {
  // One font for each resolution a form has been shown at, kept for the rest of the run.
  static std::map<int, HFONT> fonts;
  const int pixelsPerInch = aPixelsPerInch > 0 ? aPixelsPerInch : ScreenPixelsPerInch();
  auto found = fonts.find(pixelsPerInch);
  if (found == fonts.end()) {
    LOGFONTW description{};
    // A negative height asks for the height of the characters without the internal leading: 8
    // points at 144 pixels per inch are 16 pixels.
    description.lfHeight = -ScalePixels(8, pixelsPerInch, 72);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    wcscpy(description.lfFaceName, L"MS Shell Dlg 2");
    HFONT made = CreateFontIndirectW(&description);
    // The stock font is stored in place of one that could not be made, so the attempt is not
    // repeated for that resolution.
    found =
        fonts
            .emplace(pixelsPerInch,
                     made != nullptr ? made : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))
            .first;
  }
  return found->second;
}

HFONT ControlFont() {
  return ControlFont(ScreenPixelsPerInch());
}

HFONT ControlFont(const TControl& aControl) {
  const TControl* top = &aControl;
  // Only the outermost parent can tell the monitor; a control not yet placed in a form gets the
  // screen's resolution.
  while (top->Parent() != nullptr) {
    top = top->Parent();
  }
  const auto* form = dynamic_cast<const TForm*>(top);
  return ControlFont(form != nullptr ? form->MonitorPixelsPerInch() : ScreenPixelsPerInch());
}

void RegisterControlClass(const wchar_t* aClassName, WNDPROC aWindowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), aClassName, &windowClass)) {
    return;
  }
  windowClass.cbSize = sizeof windowClass;
  // Frames and centred text depend on the whole size, so a change of width or height has to
  // repaint all of the window.
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = aWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = aClassName;
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw Exception("EOutOfResources", "The window class " + platform::win32::FromWide(aClassName) +
                                           " cannot be registered: " +
                                           platform::win32::SystemErrorMessage(GetLastError()));
  }
}

void DrawCenteredText(HDC aContext, const RECT& aRect, const std::string& aText, TColor aColor,
                      HFONT aFont) {
  if (aText.empty()) {
    return;
  }
  RECT bounds = aRect;
  // The previous font is put back at the end, but the background mode and the text colour stay
  // changed in aContext.
  const HGDIOBJ font = SelectObject(aContext, aFont != nullptr ? aFont : ControlFont());
  SetBkMode(aContext, TRANSPARENT);
  SetTextColor(aContext, aColor);
  const std::wstring text = platform::win32::ToWide(aText);
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as it
  // is.
  DrawTextW(aContext, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(aContext, font);
}

int TWin32Backend::ScreenPixelsPerInch() const {
  // Measured at the first call and kept; 96 stands in when there is no screen context or no usable
  // answer.
  static const int pixelsPerInch = [] {
    HDC screen = GetDC(nullptr);
    const int measured = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) {
      ReleaseDC(nullptr, screen);
    }
    return measured > 0 ? measured : 96;
  }();
  return pixelsPerInch;
}

}  // namespace qm::ui::win32
