#include "ui/form.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "base/exception.h"
#include "platform/win32/wide_string.h"
#include "ui/application.h"
#include "ui/page_control.h"
#include "ui/peers.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"
#include "ui/win_control.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace qm::ui {

namespace {

// Registers each class name once and remembers it. The procedure of the first call stays with the
// name; CreateWnd passes the same one each time.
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

// The form's window: a top-level window of the form's own class (or a child of another
// program's window), whose messages go to the form.
class TFormWindow final : public TFormPeer {
 public:
  explicit TFormWindow(TForm& aForm) : fForm(aForm) {}

  TColor DefaultColor() const override { return static_cast<TColor>(GetSysColor(COLOR_BTNFACE)); }

  THandle Handle() const override { return fHandle; }

  void CreateParams(TCreateParams& aParams) override {
    aParams.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (fForm.BorderStyle) {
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
    aParams.ExStyle = fForm.FormStyle == TFormStyle::fsStayOnTop ? WS_EX_TOPMOST : 0;
    RECT bounds{fForm.Left(), fForm.Top(), fForm.Left() + fForm.Width(),
                fForm.Top() + fForm.Height()};
    AdjustWindowRectEx(&bounds, aParams.Style, FALSE, aParams.ExStyle);
    aParams.Width = bounds.right - bounds.left;
    aParams.Height = bounds.bottom - bounds.top;
    HWND owner = static_cast<HWND>(fForm.PopupParent);
    if (owner != nullptr && IsWindow(owner)) {
      RECT ownerBounds{};
      GetWindowRect(owner, &ownerBounds);
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
      const RECT& work = monitor.rcWork;
      const auto centred = [](long aLow, long aHigh, int aSize, long aWorkLow, long aWorkHigh) {
        const long place = aLow + (aHigh - aLow - aSize) / 2;
        return static_cast<int>(std::max(aWorkLow, std::min(place, aWorkHigh - aSize)));
      };
      aParams.X =
          centred(ownerBounds.left, ownerBounds.right, aParams.Width, work.left, work.right);
      aParams.Y =
          centred(ownerBounds.top, ownerBounds.bottom, aParams.Height, work.top, work.bottom);
      fForm.SetBounds(aParams.X, aParams.Y, fForm.Width(), fForm.Height());
      aParams.WndParent = owner;
      return;
    }
    if (fForm.Position == TPosition::poScreenCenter) {
      RECT work{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      aParams.X =
          work.left + std::max(static_cast<int>(work.right - work.left - aParams.Width) / 2, 0);
      aParams.Y =
          work.top + std::max(static_cast<int>(work.bottom - work.top - aParams.Height) / 2, 0);
      fForm.SetBounds(aParams.X, aParams.Y, fForm.Width(), fForm.Height());
    }
    aParams.WndParent = Application().Handle();
  }

  // Returns whether the style asked for a window that is visible from creation on. WindowProc sets
  // fHandle while CreateWindowExW is still running, from the this pointer passed as its last
  // argument, so messages sent during creation already reach the form. Throws when the class or
  // the window cannot be made.
  bool CreateWnd(const TCreateParams& aParams) override {
    const std::wstring className = platform::win32::ToWide(aParams.WinClassName);
    RegisterFormClass(className, WindowProc);
    // A popup's parent is its owner; a child form without a parent hangs under the application.
    HWND window = CreateWindowExW(
        aParams.ExStyle, className.c_str(), platform::win32::ToWide(aParams.Caption).c_str(),
        aParams.Style, aParams.X, aParams.Y, aParams.Width, aParams.Height,
        static_cast<HWND>(aParams.WndParent), nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
      throw Exception("EOutOfResources", "The window of " + aParams.WinClassName +
                                             " cannot be made: " +
                                             platform::win32::SystemErrorMessage(GetLastError()));
    }
    // The client area the window came out with, for forms whose parameters chose the size.
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    if (client.right != fForm.Width() || client.bottom != fForm.Height()) {
      TakeBounds(fForm.Left(), fForm.Top(), client.right, client.bottom);
    }
    return (aParams.Style & WS_VISIBLE) != 0;
  }

  void DestroyWnd() override {
    if (fHandle != nullptr) {
      // The owner takes the keyboard back before its dialog goes, or the system would give it
      // to another program.
      EnableOwner();
      fDestroying = true;
      DestroyWindow(fHandle);
    }
  }

  void UpdateCaption() override {
    if (fHandle != nullptr) {
      SetWindowTextW(fHandle, platform::win32::ToWide(fForm.Caption()).c_str());
    }
  }

  void Invalidate() override {
    if (fHandle != nullptr) {
      InvalidateRect(fHandle, nullptr, TRUE);
    }
  }

  void Show() override {
    if (HWND owner = Owner(); owner != nullptr && owner == static_cast<HWND>(fForm.PopupParent)) {
      EnableWindow(owner, FALSE);
      fOwnerDisabled = true;
    }
    ShowWindow(fHandle, SW_SHOW);
    // The focus and the access keys always show, not only once the keyboard was used.
    SendMessageW(fHandle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                 0);
    if ((GetWindowLongW(fHandle, GWL_STYLE) & WS_CHILD) == 0) {
      // A new top-level form takes the keyboard, as a started program's first window does; the
      // form passes it on to its first control (WM_SETFOCUS).
      SetForegroundWindow(fHandle);
      SetFocus(fHandle);
    }
  }

  void UpdateFonts() override {
    if (fHandle == nullptr) {
      return;
    }
    EnumChildWindows(
        fHandle,
        [](HWND aChild, LPARAM) -> BOOL {
          if (TWinControl* control = TWinControl::FindControl(aChild)) {
            SendMessageW(aChild, WM_SETFONT, reinterpret_cast<WPARAM>(win32::ControlFont(*control)),
                         TRUE);
            if (const auto* pages = dynamic_cast<const TPageControl*>(control)) {
              win32::FitTabPadding(aChild, *pages);
            }
            InvalidateRect(aChild, nullptr, TRUE);
          }
          return TRUE;
        },
        0);
  }

  void Hide() override {
    if (fHandle != nullptr) {
      EnableOwner();
      ShowWindow(fHandle, SW_HIDE);
    }
  }

  // The form's owner window, when it has one that still is a window.
  HWND Owner() const {
    HWND owner = fHandle != nullptr ? GetWindow(fHandle, GW_OWNER) : nullptr;
    return owner != nullptr && IsWindow(owner) ? owner : nullptr;
  }

  void EnableOwner() {
    if (fOwnerDisabled) {
      fOwnerDisabled = false;
      if (HWND owner = Owner(); owner != nullptr) {
        EnableWindow(owner, TRUE);
      }
    }
  }

  // Goes through WM_CLOSE, so closing from code takes the same path as the window's close box. The
  // message is handled before this returns; false means there was no window to close.
  bool Close() override {
    if (fHandle == nullptr) {
      return false;
    }
    SendMessageW(fHandle, WM_CLOSE, 0, 0);
    return true;
  }

  // Closing the main form ends the application. False tells the caller that this is another form
  // and nothing was done.
  bool CloseMainForm() override {
    if (&fForm != Application().MainForm()) {
      return false;
    }
    Application().Terminate();
    return true;
  }

  // Moves the window to the form's bounds, unless those bounds have just come from the window.
  // Left and Top are the window's outer corner while Width and Height are the client area, the
  // same mix that WndProc takes from the window.
  void PlaceWindow() override {
    if (fHandle == nullptr || fSyncing) {
      return;
    }
    // The styles are read from the window itself, so the frame is measured for the window as it
    // really is.
    const DWORD style = static_cast<DWORD>(GetWindowLongW(fHandle, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(fHandle, GWL_EXSTYLE));
    RECT bounds{fForm.Left(), fForm.Top(), fForm.Left() + fForm.Width(),
                fForm.Top() + fForm.Height()};
    AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
    // SetWindowPos brings WM_MOVE and WM_SIZE before it returns; the flag keeps WndProc from
    // taking them as new bounds.
    fSyncing = true;
    SetWindowPos(fHandle, nullptr, fForm.Left(), fForm.Top(), bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    fSyncing = false;
  }

  void DefaultHandler(TMessage& aMessage) override {
    aMessage.Result = DefWindowProcW(fHandle, aMessage.Msg, aMessage.WParam, aMessage.LParam);
  }

  void WndProc(TMessage& aMessage) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);

  // Gives the form bounds that came from the window.
  void TakeBounds(int aLeft, int aTop, int aWidth, int aHeight) {
    // While this is set, a PlaceWindow that follows from SetBounds returns at once and does not
    // move the window again.
    fSyncing = true;
    fForm.SetBounds(aLeft, aTop, aWidth, aHeight);
    fSyncing = false;
  }

  TForm& fForm;
  HWND fHandle = nullptr;
  bool fDestroying = false;     // the form itself takes the window down
  bool fOwnerDisabled = false;  // Show disabled the owner (PopupParent), to be enabled again
  bool fSyncing = false;        // bounds are taken from the window, not given to it
  HWND fLastFocus = nullptr;    // the control window that had the focus when the form lost it

  friend TForm* win32::FormOfWindow(THandle aHandle);
};

LRESULT CALLBACK TFormWindow::WindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam,
                                         LPARAM aLParam) {
  if (aMessage == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(aLParam);
    auto* peer = static_cast<TFormWindow*>(create->lpCreateParams);
    peer->fHandle = aWindow;
    SetWindowLongPtrW(aWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* peer = reinterpret_cast<TFormWindow*>(GetWindowLongPtrW(aWindow, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no peer is stored
  // yet. They get the system's own handling.
  if (peer == nullptr) {
    return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
  }
  TMessage message;
  message.Msg = aMessage;
  message.WParam = aWParam;
  message.LParam = aLParam;
  // An exception must not unwind into the system code that called this procedure, so it is
  // reported here and the message still returns a result.
  try {
    FormWndProc(peer->fForm, message);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
  // This is the last message a window gets. The peer is used once more here, so it must not be
  // freed while this message is handled.
  if (aMessage == WM_NCDESTROY) {
    SetWindowLongPtrW(aWindow, GWLP_USERDATA, 0);
    peer->fHandle = nullptr;
  }
  return message.Result;
}

void TFormWindow::WndProc(TMessage& aMessage) {
  HWND window = fHandle;
  switch (aMessage.Msg) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(fForm.Color());
      FillRect(reinterpret_cast<HDC>(aMessage.WParam), &client, brush);
      DeleteObject(brush);
      aMessage.Result = 1;
      return;
    }
    case WM_KEYDOWN:
      if (fForm.OnKeyDown) {
        auto key = static_cast<std::uint16_t>(aMessage.WParam);
        fForm.OnKeyDown(fForm, key, win32::KeyShiftState());
        if (key == 0) {
          return;
        }
      }
      if (fForm.DialogKey(static_cast<std::uint16_t>(aMessage.WParam))) {
        return;
      }
      break;
    case WM_CHAR:
      if (fForm.OnKeyPress) {
        auto key = static_cast<wchar_t>(aMessage.WParam);
        fForm.OnKeyPress(fForm, key);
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
      if (fForm.OnMouseMove) {
        fForm.OnMouseMove(fForm, static_cast<TShiftState>(aMessage.WParam),
                          static_cast<short>(LOWORD(aMessage.LParam)),
                          static_cast<short>(HIWORD(aMessage.LParam)));
      }
      return;
    case WM_SIZE:
    case WM_MOVE:
      if (!fSyncing && !(aMessage.Msg == WM_SIZE && aMessage.WParam == SIZE_MINIMIZED)) {
        RECT client{};
        GetClientRect(window, &client);
        RECT bounds{};
        GetWindowRect(window, &bounds);
        if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0) {
          MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
        }
        TakeBounds(bounds.left, bounds.top, client.right, client.bottom);
      }
      break;
    case WM_GETMINMAXINFO:
      if (fForm.MinClientWidth > 0 || fForm.MinClientHeight > 0) {
        RECT bounds{0, 0, fForm.MinClientWidth, fForm.MinClientHeight};
        AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
        auto* limits = reinterpret_cast<MINMAXINFO*>(aMessage.LParam);
        limits->ptMinTrackSize.x = bounds.right - bounds.left;
        limits->ptMinTrackSize.y = bounds.bottom - bounds.top;
        aMessage.Result = 0;
        return;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(aMessage.WParam) == WA_INACTIVE) {
        // A dialog of the form (or another program) takes the keyboard: the control that had
        // it gets it back when the form comes back.
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) {
          fLastFocus = focus;
        }
      }
      break;
    case WM_SETFOCUS: {
      HWND last = fLastFocus;
      fLastFocus = nullptr;
      TWinControl* control = last != nullptr && IsWindow(last) && IsChild(window, last)
                                 ? TWinControl::FindControl(last)
                                 : nullptr;
      if (control != nullptr && control->Showing() && control->EnabledInParents()) {
        SetFocus(last);
      } else {
        fForm.SelectFirst();
      }
      aMessage.Result = 0;
      return;
    }
    case WM_SYSCHAR:
      if (fForm.AccessKey(static_cast<char32_t>(aMessage.WParam))) {
        aMessage.Result = 0;
        return;
      }
      break;
    case WM_DPICHANGED: {
      // The window came onto a monitor of another resolution: it takes the rectangle the
      // system suggests, and the layout, the fonts and the glyphs follow.
      const RECT suggested = *reinterpret_cast<const RECT*>(aMessage.LParam);
      fForm.ChangeMonitorPixelsPerInch(HIWORD(aMessage.WParam));
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      aMessage.Result = 0;
      return;
    }
    case WM_CLOSE:
      CloseForm(fForm);
      aMessage.Result = 0;
      return;
    case WM_DESTROY:
      // A window taken down from outside (the parent of a child form went away) ends the
      // program when it is the main form's.
      if (!fDestroying && &fForm == Application().MainForm()) {
        Application().Terminate();
      }
      break;
    default:
      break;
  }
  DefaultHandler(aMessage);
}

}  // namespace

TForm* win32::FormOfWindow(THandle aHandle) {
  HWND window = static_cast<HWND>(aHandle);
  if (window == nullptr || GetWindowLongPtrW(window, GWLP_WNDPROC) !=
                               reinterpret_cast<LONG_PTR>(&TFormWindow::WindowProc)) {
    return nullptr;
  }
  auto* peer = reinterpret_cast<TFormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return peer != nullptr ? &peer->fForm : nullptr;
}

std::unique_ptr<TFormPeer> win32::TWin32Backend::Form(TForm& aForm) const {
  return std::make_unique<TFormWindow>(aForm);
}

}  // namespace qm::ui
