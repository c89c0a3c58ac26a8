#include "ui/button.h"

#include <windows.h>

#include "platform/win32/wide_string.h"
#include "ui/form.h"

namespace qm::ui {

struct TButton::TState {
  HWND handle = nullptr;
};

namespace {

TForm* FormOf(TControl* aControl) {
  for (TControl* control = aControl; control != nullptr; control = control->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(control)) {
      return form;
    }
  }
  return nullptr;
}

}  // namespace

TButton::TButton(TComponent* aOwner) : TControl(aOwner), fState(std::make_unique<TState>()) {
  SetBounds(0, 0, 75, 25);
}

TButton::~TButton() {
  if (fState->handle != nullptr) {
    DestroyWindow(fState->handle);
  }
}

void TButton::SetCaption(const std::string& aCaption) {
  fCaption = aCaption;
  if (fState->handle != nullptr) {
    SetWindowTextW(fState->handle, platform::win32::ToWide(aCaption).c_str());
  }
}

bool TButton::HandleNeeded() {
  if (fState->handle != nullptr) {
    return true;
  }
  TForm* form = FormOf(Parent());
  if (form == nullptr) {
    return false;
  }
  fState->handle = CreateWindowExW(
      0, L"BUTTON", platform::win32::ToWide(fCaption).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), FormLeft(),
      FormTop(), Width(), Height(), static_cast<HWND>(form->Handle()), nullptr,
      GetModuleHandleW(nullptr), nullptr);
  if (fState->handle == nullptr) {
    return false;
  }
  SetWindowLongPtrW(fState->handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SendMessageW(fState->handle, WM_SETFONT,
               reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return true;
}

void TButton::Click() {
  if (OnClick) {
    OnClick(*this);
  }
}

void TButton::Moved() {
  if (HandleNeeded()) {
    SetWindowPos(fState->handle, nullptr, FormLeft(), FormTop(), Width(), Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  TControl::Moved();
}

}  // namespace qm::ui
