#include "ui/color_button.h"

#include <windows.h>

#include <commdlg.h>

// The system names its dialog function with this macro; the button's method of that name is
// meant here.
#undef ChooseColor

#include <algorithm>
#include <iterator>

#include "ui/form.h"
#include "ui/win32/painting.h"

namespace qm::ui {

namespace {

// The button's face around the colour, in pixels.
constexpr int kColorMargin = 4;

}  // namespace

void TColorButton::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  aParams.WinClassName = "BUTTON";
  aParams.Style |= WS_TABSTOP | BS_OWNERDRAW;
}

void TColorButton::Click() {
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  TForm* form = ParentForm();
  dialog.hwndOwner = form != nullptr ? static_cast<HWND>(form->Handle()) : nullptr;
  dialog.rgbResult = Color();
  COLORREF customColors[16];
  std::copy(fCustomColors.begin(), fCustomColors.end(), customColors);
  dialog.lpCustColors = customColors;
  dialog.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ANYCOLOR;
  const bool confirmed = ::ChooseColorW(&dialog) != FALSE;
  std::copy(std::begin(customColors), std::end(customColors), fCustomColors.begin());
  if (confirmed) {
    ChooseColor(static_cast<TColor>(dialog.rgbResult));
  }
}

bool TColorButton::NotificationMessage(TMessage& aMessage) {
  if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == BN_CLICKED) {
    aMessage.Result = 0;
    Click();
    return true;
  }
  if (aMessage.Msg == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(aMessage.LParam);
    RECT rect = item->rcItem;
    const bool pushed = (item->itemState & ODS_SELECTED) != 0;
    DrawFrameControl(item->hDC, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    RECT swatch = item->rcItem;
    InflateRect(&swatch, -kColorMargin, -kColorMargin);
    if (pushed) {
      OffsetRect(&swatch, 1, 1);
    }
    const bool enabled = (item->itemState & ODS_DISABLED) == 0;
    FillRect(item->hDC, &swatch,
             win32::SolidBrush(enabled ? Color() : GetSysColor(COLOR_BTNSHADOW)));
    FrameRect(item->hDC, &swatch, win32::SolidBrush(GetSysColor(COLOR_WINDOWFRAME)));
    if ((item->itemState & ODS_FOCUS) != 0) {
      RECT focus = item->rcItem;
      InflateRect(&focus, -2, -2);
      DrawFocusRect(item->hDC, &focus);
    }
    aMessage.Result = TRUE;
    return true;
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
