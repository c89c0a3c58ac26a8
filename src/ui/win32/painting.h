#pragma once

#include <windows.h>

#include <string>

#include "base/color.h"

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

// The controls' font: "MS Shell Dlg 2" at 8 points for the screen's resolution, made once.
HFONT ControlFont();

// aText in the control's font, in one line centred in aRect.
void DrawCenteredText(HDC aContext, const RECT& aRect, const std::string& aText, TColor aColor);

}  // namespace qm::ui::win32
