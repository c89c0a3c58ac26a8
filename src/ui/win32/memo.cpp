#include "ui/memo.h"

#include <windows.h>

#include "platform/win32/wide_string.h"
#include "ui/style.h"
#include "ui/win32/painting.h"

namespace qm::ui {

void TMemo::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  aParams.WinClassName = "EDIT";
  aParams.Caption = Text();
  aParams.Style |= WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (fScrollBars == TScrollStyle::ssVertical || fScrollBars == TScrollStyle::ssBoth) {
    aParams.Style |= WS_VSCROLL;
  }
  if (fScrollBars == TScrollStyle::ssHorizontal || fScrollBars == TScrollStyle::ssBoth) {
    aParams.Style |= WS_HSCROLL | ES_AUTOHSCROLL;
  }
  if (fReadOnly) {
    aParams.Style |= ES_READONLY;
  }
  if (fBorderStyle != TBorderStyle::bsNone) {
    aParams.ExStyle |= WS_EX_CLIENTEDGE;
  }
}

void TMemo::CreateWnd() {
  fUpdating = true;
  TWinControl::CreateWnd();
  fUpdating = false;
}

void TMemo::UpdateText() {
  if (HandleAllocated()) {
    fUpdating = true;
    SetWindowTextW(static_cast<HWND>(Handle()), platform::win32::ToWide(Text()).c_str());
    fUpdating = false;
  }
}

void TMemo::UpdateReadOnly() {
  if (HandleAllocated()) {
    SendMessageW(static_cast<HWND>(Handle()), EM_SETREADONLY, fReadOnly ? TRUE : FALSE, 0);
  }
}

bool TMemo::NotificationMessage(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case WM_COMMAND:
      if (HIWORD(aMessage.WParam) == EN_CHANGE && !fUpdating) {
        HWND window = static_cast<HWND>(Handle());
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        UserEdited(platform::win32::FromWide(text));
        aMessage.Result = 0;
        return true;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // A read-only memo asks as a static text does; either way it shows its own colour.
      HDC context = reinterpret_cast<HDC>(aMessage.WParam);
      SetBkColor(context, Color());
      SetTextColor(context, ActiveStyle().Text);
      aMessage.Result = reinterpret_cast<std::intptr_t>(win32::SolidBrush(Color()));
      return true;
    }
    default:
      break;
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
