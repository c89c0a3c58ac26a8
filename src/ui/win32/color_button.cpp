/*
 * Draws a push button with a colour on its face and runs the system's colour dialog. The button is
 * owner-drawn, so the system asks for each repaint with WM_DRAWITEM, while a click comes as
 * WM_COMMAND; NotificationMessage takes both.
 */
#include "ui/color_button.h"

#include <windows.h>

#include <commdlg.h>

// The system names its dialog function with this macro; the button's method of that name is
// meant here.
#undef ChooseColor

#include <algorithm>
#include <iterator>

#include "ui/form.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

// The button's face around the colour, in pixels.
constexpr int kColorMargin = 4;

class TColorButtonWindow final : public win32::TWindowPeer<TColorButtonPeer> {
 public:
  explicit TColorButtonWindow(TColorButton& aButton) : TWindowPeer(aButton), fButton(aButton) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    aParams.WinClassName = "BUTTON";
    aParams.Style |= WS_TABSTOP | BS_OWNERDRAW;
  }

  // On cancel aColor stays as it was, but aCustomColors is written back either way, so custom
  // colours mixed before a cancel are kept.
  bool ChooseColor(TColor& aColor, std::array<TColor, 16>& aCustomColors) override {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    TForm* form = fButton.ParentForm();
    // The owner is disabled while the dialog is open. A button without a form gets a dialog
    // without an owner.
    dialog.hwndOwner = form != nullptr ? static_cast<HWND>(form->Handle()) : nullptr;
    dialog.rgbResult = aColor;
    COLORREF customColors[16];
    std::copy(aCustomColors.begin(), aCustomColors.end(), customColors);
    // The dialog reads and writes the array through this pointer, so the array has to live until
    // the call returns.
    dialog.lpCustColors = customColors;
    // CC_RGBINIT makes the dialog start at rgbResult.
    dialog.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ANYCOLOR;
    const bool confirmed = ::ChooseColorW(&dialog) != FALSE;
    std::copy(std::begin(customColors), std::end(customColors), aCustomColors.begin());
    if (confirmed) {
      aColor = static_cast<TColor>(dialog.rgbResult);
    }
    return confirmed;
  }

  bool NotificationMessage(TMessage& aMessage) override {
    if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == BN_CLICKED) {
      aMessage.Result = 0;
      fButton.Click();
      return true;
    }
    if (aMessage.Msg == WM_DRAWITEM) {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(aMessage.LParam);
      RECT rect = item->rcItem;
      const bool pushed = (item->itemState & ODS_SELECTED) != 0;
      DrawFrameControl(item->hDC, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
      RECT swatch = item->rcItem;
      // An item from 0,0 to 40,24 gives a swatch from 4,4 to 36,20; pushed, it moves to 5,5 and
      // 37,21 along with the face.
      InflateRect(&swatch, -kColorMargin, -kColorMargin);
      if (pushed) {
        OffsetRect(&swatch, 1, 1);
      }
      const bool enabled = (item->itemState & ODS_DISABLED) == 0;
      // A disabled button hides its colour behind the system's shadow colour.
      FillRect(item->hDC, &swatch,
               win32::SolidBrush(enabled ? fButton.Color() : GetSysColor(COLOR_BTNSHADOW)));
      FrameRect(item->hDC, &swatch, win32::SolidBrush(GetSysColor(COLOR_WINDOWFRAME)));
      if ((item->itemState & ODS_FOCUS) != 0) {
        RECT focus = item->rcItem;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(item->hDC, &focus);
      }
      aMessage.Result = TRUE;
      return true;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TColorButton& fButton;
};

}  // namespace

std::unique_ptr<TColorButtonPeer> win32::TWin32Backend::ColorButton(TColorButton& aButton) const {
  return std::make_unique<TColorButtonWindow>(aButton);
}

}  // namespace qm::ui
