#pragma once

#include <windows.h>

#include <string>

#include "base/color.h"
#include "ui/control.h"

namespace qm::ui::win32 {

// A solid brush of that colour, kept for the rest of the run: what a control answers to a
// request for its background colours must outlive the answer.
HBRUSH SolidBrush(TColor aColor);

// Draws aWidth rings along the inside of aRect, their top and left edges in aTopLeft, their
// bottom and right edges in aBottomRight, and shrinks aRect by them.
void Frame3D(HDC aContext, RECT& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth);

// Registers a window class of the program's own controls once (a class that exists already
// is taken as it is).
void RegisterControlClass(const wchar_t* aClassName, WNDPROC aWindowProc);

// The controls' font: "MS Shell Dlg 2" at 8 points for aPixelsPerInch (the screen's when not
// given), made once for each resolution.
HFONT ControlFont(int aPixelsPerInch);
HFONT ControlFont();
// The font for aControl: at the resolution of the monitor its form shows on.
HFONT ControlFont(const TControl& aControl);

// aText in aFont (the controls' font when not given), in one line centred in aRect.
void DrawCenteredText(HDC aContext, const RECT& aRect, const std::string& aText, TColor aColor,
                      HFONT aFont = nullptr);

}  // namespace qm::ui::win32
