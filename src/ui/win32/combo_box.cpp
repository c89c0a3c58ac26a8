#include "ui/combo_box.h"

#include <windows.h>

#include "platform/win32/wide_string.h"

namespace qm::ui {

namespace {

// How far the opened list reaches below the box: the system keeps the box itself one line
// high and takes the height of its window for the list.
constexpr int kDropDownHeight = 200;

}  // namespace

void TComboBox::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  aParams.WinClassName = "COMBOBOX";
  aParams.Style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  aParams.Height += kDropDownHeight;
}

void TComboBox::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateItems();
}

void TComboBox::Moved() {
  TWinControl::Moved();
  if (HandleAllocated()) {
    SetWindowPos(static_cast<HWND>(Handle()), nullptr, FormLeft(), FormTop(), Width(),
                 Height() + kDropDownHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TComboBox::UpdateItems() {
  if (!HandleAllocated()) {
    return;
  }
  HWND window = static_cast<HWND>(Handle());
  SendMessageW(window, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : fItems.Vector()) {
    SendMessageW(window, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(platform::win32::ToWide(item).c_str()));
  }
  UpdateSelection();
}

void TComboBox::UpdateSelection() {
  if (HandleAllocated()) {
    SendMessageW(static_cast<HWND>(Handle()), CB_SETCURSEL, static_cast<WPARAM>(fItemIndex), 0);
  }
}

bool TComboBox::NotificationMessage(TMessage& aMessage) {
  if (aMessage.Msg == WM_COMMAND && HIWORD(aMessage.WParam) == CBN_SELCHANGE) {
    Choose(static_cast<int>(SendMessageW(static_cast<HWND>(Handle()), CB_GETCURSEL, 0, 0)));
    aMessage.Result = 0;
    return true;
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
