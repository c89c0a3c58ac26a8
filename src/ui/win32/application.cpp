#include "ui/application.h"

#include <windows.h>

#include "platform/win32/wide_string.h"
#include "ui/combo_box.h"
#include "ui/memo.h"
#include "ui/win32/backend.h"
#include "ui/win_control.h"

namespace qm::ui {

namespace {

constexpr const wchar_t* kApplicationClass = L"TApplication";

LRESULT CALLBACK ApplicationWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam,
                                       LPARAM aLParam) {
  // The hidden window stands for the program: what activates it (another instance, the task
  // switcher) gives the keyboard to the main form.
  if (aMessage == WM_SETFOCUS) {
    qm::ui::TForm* mainForm = qm::ui::Application().MainForm();
    // Without a visible main form the message falls through to the default handling.
    if (mainForm != nullptr && mainForm->HandleAllocated() && mainForm->Visible()) {
      SetFocus(static_cast<HWND>(mainForm->Handle()));
      return 0;
    }
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

TApplication::TApplication() = default;

TApplication::~TApplication() {
  // Forms go first, while the hidden window still exists to own the message boxes of
  // ShowException.
  DestroyForms();
  if (fHandle != nullptr) {
    DestroyWindow(static_cast<HWND>(fHandle));
  }
}

TApplication& Application() {
  static TApplication application;
  return application;
}

void TApplication::Initialize() {
  if (fHandle != nullptr) {
    return;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ApplicationWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kApplicationClass;
  RegisterClassExW(&windowClass);
  // Hidden and without size: it only stands for the program (its caption is the title).
  fHandle = CreateWindowExW(0, kApplicationClass, platform::win32::ToWide(fTitle).c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void TApplication::SetTitle(const std::string& aTitle) {
  fTitle = aTitle;
  if (fHandle != nullptr) {
    SetWindowTextW(static_cast<HWND>(fHandle), platform::win32::ToWide(aTitle).c_str());
  }
}

void TApplication::AddForm(std::unique_ptr<TForm> aForm) {
  TForm* form = aForm.get();
  fForms.push_back(std::move(aForm));
  // The first form added becomes the main form before its AfterConstruction runs, so code called
  // from there already finds it.
  if (fMainForm == nullptr) {
    fMainForm = form;
  }
  try {
    form->AfterConstruction();
  } catch (const std::exception& e) {
    HandleException(e);
  }
}

void TApplication::Run() {
  if (fMainForm != nullptr && !fTerminated) {
    try {
      fMainForm->Show();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
  while (!fTerminated) {
    while (!fTerminated && HandleMessage()) {
    }
    if (fTerminated) {
      break;
    }
    // A negative wait, also kept when OnIdle throws, sleeps until input comes; 0 leads back to
    // OnIdle at once, 50 after at most 50 ms.
    int wait = -1;
    if (OnIdle) {
      try {
        wait = OnIdle();
      } catch (const std::exception& e) {
        HandleException(e);
      }
    }
    if (!fTerminated) {
      // MWMO_INPUTAVAILABLE also wakes for input that an earlier peek has seen but left in the
      // queue; without it such input would wait for the next.
      MsgWaitForMultipleObjectsEx(0, nullptr, wait < 0 ? INFINITE : static_cast<DWORD>(wait),
                                  QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }
}

namespace {

// The keys that a dialog takes from its controls: the keys that move the focus (Tab, Ctrl+Tab,
// Ctrl+PageDown and the arrows in a radio group: TForm::NavigationKey), the access keys (Alt
// and a letter), Enter and Escape, which go to the form (its key handler, then its default
// button), and with KeyPreview every other key, which the form's key handler sees first. An
// open drop-down list and an editable memo keep Enter and Escape for themselves. On the form's
// own window the keys that move the focus bring it to the controls.
bool HandleDialogKey(const MSG& aMessage) {
  if (aMessage.message != WM_KEYDOWN && aMessage.message != WM_SYSCHAR) {
    return false;
  }
  TWinControl* control = TWinControl::FindControl(aMessage.hwnd);
  if (control == nullptr && aMessage.hwnd != nullptr) {
    // The edit or list inside a combo box speaks for it.
    control = TWinControl::FindControl(GetParent(aMessage.hwnd));
  }
  TForm* form = control != nullptr ? control->ParentForm() : win32::FormOfWindow(aMessage.hwnd);
  if (form == nullptr || !form->HandleAllocated()) {
    return false;
  }
  if (aMessage.message == WM_SYSCHAR) {
    return form->AccessKey(static_cast<char32_t>(aMessage.wParam));
  }
  const auto key = static_cast<std::uint16_t>(aMessage.wParam);
  HWND formWindow = static_cast<HWND>(form->Handle());
  if (key == VK_RETURN || key == VK_ESCAPE) {
    if (control == nullptr) {
      return false;  // the form's own window takes them
    }
    if (dynamic_cast<TComboBox*>(control) != nullptr &&
        SendMessageW(static_cast<HWND>(control->Handle()), CB_GETDROPPEDSTATE, 0, 0) != 0) {
      return false;
    }
    if (auto* memo = dynamic_cast<TMemo*>(control); memo != nullptr && !memo->ReadOnly()) {
      return false;
    }
    SendMessageW(formWindow, WM_KEYDOWN, aMessage.wParam, aMessage.lParam);
    return true;
  }
  const TShiftState shift = win32::KeyShiftState();
  if (form->NavigationKey(key, shift)) {
    return true;
  }
  if (control != nullptr && form->KeyPreview && form->OnKeyDown) {
    std::uint16_t previewed = key;
    form->OnKeyDown(*form, previewed, shift);
    return previewed == 0;
  }
  return false;
}

}  // namespace

bool TApplication::HandleMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    return false;
  }
  if (message.message == WM_QUIT) {
    fTerminated = true;
    return true;
  }
  bool handled = false;
  if (OnMessage) {
    TMessage hooked;
    hooked.Msg = message.message;
    hooked.WParam = message.wParam;
    hooked.LParam = message.lParam;
    try {
      OnMessage(hooked, message.hwnd, handled);
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
  // OnMessage comes first and can keep even Tab, Enter and Escape from the dialog handling.
  if (!handled) {
    handled = HandleDialogKey(message);
  }
  if (!handled) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void TApplication::ProcessMessages() {
  while (!fTerminated && HandleMessage()) {
  }
}

void TApplication::Terminate() {
  if (!fTerminated) {
    fTerminated = true;
    // The flag alone would not wake a loop that is waiting for input; the posted message does.
    PostQuitMessage(0);
  }
}

void TApplication::HandleException(const std::exception& aError) {
  if (OnException) {
    OnException(aError);
    return;
  }
  ShowException(aError);
}

void TApplication::ShowException(const std::exception& aError) {
  MessageBoxW(fHandle != nullptr ? static_cast<HWND>(fHandle) : nullptr,
              platform::win32::ToWide(aError.what()).c_str(),
              platform::win32::ToWide(fTitle).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_TOPMOST);
}

void TApplication::DestroyForms() {
  // Cleared first, so that the hidden window no longer hands the focus to a form being destroyed.
  fMainForm = nullptr;
  while (!fForms.empty()) {
    // The form added last goes first, and it leaves the list before it is destroyed, so code run
    // by its destruction no longer meets it there. If BeforeDestruction throws, that is reported
    // and the form is destroyed all the same.
    std::unique_ptr<TForm> form = std::move(fForms.back());
    fForms.pop_back();
    try {
      form->BeforeDestruction();
    } catch (const std::exception& e) {
      HandleException(e);
    }
    form.reset();
  }
}

namespace win32 {

TShiftState KeyShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) {
    shift |= MK_SHIFT;
  }
  if (GetKeyState(VK_CONTROL) < 0) {
    shift |= MK_CONTROL;
  }
  return shift;
}

}  // namespace win32

}  // namespace qm::ui
