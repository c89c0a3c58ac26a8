#include "ui/form.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "base/exception.h"
#include "platform/win32/wide_string.h"
#include "ui/application.h"
#include "ui/win_control.h"

namespace qm::ui {

struct TForm::TState {
  HWND handle = nullptr;
  bool destroying = false;  // the form itself takes the window down
  bool syncing = false;     // bounds are taken from the window, not given to it

  static LRESULT CALLBACK WindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);
};

namespace {

void RegisterFormClass(const std::wstring& aClassName, WNDPROC aWindowProc) {
  static std::set<std::wstring> registered;
  if (registered.count(aClassName) != 0) {
    return;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = aWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = aClassName.c_str();
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw Exception("EOutOfResources", "The window class " + platform::win32::FromWide(aClassName) +
                                           " cannot be registered: " +
                                           platform::win32::SystemErrorMessage(GetLastError()));
  }
  registered.insert(aClassName);
}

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

}  // namespace

LRESULT CALLBACK TForm::TState::WindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam,
                                           LPARAM aLParam) {
  if (aMessage == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(aLParam);
    auto* form = static_cast<TForm*>(create->lpCreateParams);
    form->fState->handle = aWindow;
    SetWindowLongPtrW(aWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(aWindow, GWLP_USERDATA));
  if (form == nullptr) {
    return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
  }
  TMessage message;
  message.Msg = aMessage;
  message.WParam = aWParam;
  message.LParam = aLParam;
  try {
    form->WndProc(message);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
  if (aMessage == WM_NCDESTROY) {
    SetWindowLongPtrW(aWindow, GWLP_USERDATA, 0);
    form->fState->handle = nullptr;
  }
  return message.Result;
}

TForm::TForm(TComponent* aOwner, std::string aClassName)
    : TControl(aOwner), fClassName(std::move(aClassName)), fState(std::make_unique<TState>()) {
  fColor = static_cast<TColor>(GetSysColor(COLOR_BTNFACE));
}

TForm::~TForm() {
  // The controls go first: they have windows inside this one.
  DestroyComponents();
  DestroyOwnedControls();
  if (fState->handle != nullptr) {
    fState->destroying = true;
    DestroyWindow(fState->handle);
  }
}

void TForm::SetCaption(const std::string& aCaption) {
  fCaption = aCaption;
  if (fState->handle != nullptr) {
    SetWindowTextW(fState->handle, platform::win32::ToWide(aCaption).c_str());
  }
}

void TForm::SetColor(TColor aColor) {
  fColor = aColor;
  if (fState->handle != nullptr) {
    InvalidateRect(fState->handle, nullptr, TRUE);
  }
}

THandle TForm::Handle() {
  if (fState->handle == nullptr) {
    CreateHandle();
  }
  return fState->handle;
}

bool TForm::HandleAllocated() const {
  return fState->handle != nullptr;
}

void TForm::CreateParams(TCreateParams& aParams) {
  aParams.Caption = fCaption;
  aParams.WinClassName = fClassName;
  aParams.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (BorderStyle) {
    case TBorderStyle::bsNone:
      aParams.Style |= WS_POPUP;
      break;
    case TBorderStyle::bsSingle:
      aParams.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
      break;
    case TBorderStyle::bsSizeable:
      aParams.Style |= WS_OVERLAPPEDWINDOW;
      break;
  }
  aParams.ExStyle = FormStyle == TFormStyle::fsStayOnTop ? WS_EX_TOPMOST : 0;
  RECT bounds{Left(), Top(), Left() + Width(), Top() + Height()};
  AdjustWindowRectEx(&bounds, aParams.Style, FALSE, aParams.ExStyle);
  aParams.Width = bounds.right - bounds.left;
  aParams.Height = bounds.bottom - bounds.top;
  aParams.X = Left();
  aParams.Y = Top();
  if (Position == TPosition::poScreenCenter) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    aParams.X =
        work.left + std::max(static_cast<int>(work.right - work.left - aParams.Width) / 2, 0);
    aParams.Y =
        work.top + std::max(static_cast<int>(work.bottom - work.top - aParams.Height) / 2, 0);
    SetBounds(aParams.X, aParams.Y, Width(), Height());
  }
  aParams.WndParent = Application().Handle();
}

void TForm::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  const std::wstring className = platform::win32::ToWide(params.WinClassName);
  RegisterFormClass(className, TState::WindowProc);
  // A popup's parent is its owner; a child form without a parent hangs under the application.
  HWND window = CreateWindowExW(
      params.ExStyle, className.c_str(), platform::win32::ToWide(params.Caption).c_str(),
      params.Style, params.X, params.Y, params.Width, params.Height,
      static_cast<HWND>(params.WndParent), nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) {
    throw Exception("EOutOfResources", "The window of " + fClassName + " cannot be made: " +
                                           platform::win32::SystemErrorMessage(GetLastError()));
  }
  fVisible = (params.Style & WS_VISIBLE) != 0;
  // The client area the window came out with, for forms whose parameters chose the size.
  RECT client{};
  GetClientRect(window, &client);
  if (client.right != Width() || client.bottom != Height()) {
    fState->syncing = true;
    SetBounds(Left(), Top(), client.right, client.bottom);
    fState->syncing = false;
  }
  // The controls' windows, in the new window.
  TControl::Moved();
}

void TForm::Show() {
  if (OnShow) {
    OnShow(*this);
  }
  HWND window = static_cast<HWND>(Handle());
  ShowWindow(window, SW_SHOW);
  if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0) {
    // A new top-level form takes the keyboard, as a started program's first window does.
    SetForegroundWindow(window);
    SetFocus(window);
  }
  fVisible = true;
}

void TForm::Hide() {
  if (fState->handle != nullptr) {
    ShowWindow(fState->handle, SW_HIDE);
  }
  fVisible = false;
}

void TForm::Close() {
  if (fState->handle != nullptr) {
    SendMessageW(fState->handle, WM_CLOSE, 0, 0);
  } else {
    CloseForm();
  }
}

void TForm::CloseForm() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) {
    OnClose(*this, action);
  }
  if (action != TCloseAction::caNone) {
    if (this == Application().MainForm()) {
      Application().Terminate();
    } else {
      Hide();
    }
  }
}

void TForm::Moved() {
  HWND window = fState->handle;
  if (window != nullptr && !fState->syncing) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    RECT bounds{Left(), Top(), Left() + Width(), Top() + Height()};
    AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
    fState->syncing = true;
    SetWindowPos(window, nullptr, Left(), Top(), bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    fState->syncing = false;
  }
  TControl::Moved();
}

void TForm::DefaultHandler(TMessage& aMessage) {
  aMessage.Result = DefWindowProcW(fState->handle, aMessage.Msg, aMessage.WParam, aMessage.LParam);
}

void TForm::WndProc(TMessage& aMessage) {
  HWND window = fState->handle;
  switch (aMessage.Msg) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(fColor);
      FillRect(reinterpret_cast<HDC>(aMessage.WParam), &client, brush);
      DeleteObject(brush);
      aMessage.Result = 1;
      return;
    }
    case WM_KEYDOWN:
      if (OnKeyDown) {
        auto key = static_cast<std::uint16_t>(aMessage.WParam);
        OnKeyDown(*this, key, KeyShiftState());
        if (key == 0) {
          return;
        }
      }
      if (DialogKey(static_cast<std::uint16_t>(aMessage.WParam))) {
        return;
      }
      break;
    case WM_CHAR:
      if (OnKeyPress) {
        auto key = static_cast<wchar_t>(aMessage.WParam);
        OnKeyPress(*this, key);
        if (key == 0) {
          return;
        }
      }
      break;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // What a control's window tells its parent goes to the control.
      if (TWinControl* control = TWinControl::FindControl(reinterpret_cast<HWND>(aMessage.LParam));
          control != nullptr && control->NotificationMessage(aMessage)) {
        return;
      }
      break;
    case WM_NOTIFY:
      // Common controls (tabs) name themselves in the notification's header.
      if (TWinControl* control =
              TWinControl::FindControl(reinterpret_cast<const NMHDR*>(aMessage.LParam)->hwndFrom);
          control != nullptr && control->NotificationMessage(aMessage)) {
        return;
      }
      break;
    case WM_DRAWITEM:
      // Owner-drawn lists and buttons draw their items themselves.
      if (TWinControl* control = TWinControl::FindControl(
              reinterpret_cast<const DRAWITEMSTRUCT*>(aMessage.LParam)->hwndItem);
          control != nullptr && control->NotificationMessage(aMessage)) {
        return;
      }
      break;
    case WM_MOUSEMOVE:
      if (OnMouseMove) {
        OnMouseMove(*this, static_cast<TShiftState>(aMessage.WParam),
                    static_cast<short>(LOWORD(aMessage.LParam)),
                    static_cast<short>(HIWORD(aMessage.LParam)));
      }
      return;
    case WM_SIZE:
    case WM_MOVE:
      if (!fState->syncing && !(aMessage.Msg == WM_SIZE && aMessage.WParam == SIZE_MINIMIZED)) {
        RECT client{};
        GetClientRect(window, &client);
        RECT bounds{};
        GetWindowRect(window, &bounds);
        if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0) {
          MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
        }
        fState->syncing = true;
        SetBounds(bounds.left, bounds.top, client.right, client.bottom);
        fState->syncing = false;
      }
      break;
    case WM_GETMINMAXINFO:
      if (MinClientWidth > 0 || MinClientHeight > 0) {
        RECT bounds{0, 0, MinClientWidth, MinClientHeight};
        AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
        auto* limits = reinterpret_cast<MINMAXINFO*>(aMessage.LParam);
        limits->ptMinTrackSize.x = bounds.right - bounds.left;
        limits->ptMinTrackSize.y = bounds.bottom - bounds.top;
        aMessage.Result = 0;
        return;
      }
      break;
    case WM_CLOSE:
      CloseForm();
      aMessage.Result = 0;
      return;
    case WM_DESTROY:
      // A window taken down from outside (the parent of a child form went away) ends the
      // program when it is the main form's.
      if (!fState->destroying && this == Application().MainForm()) {
        Application().Terminate();
      }
      break;
    default:
      break;
  }
  DefaultHandler(aMessage);
}

}  // namespace qm::ui
