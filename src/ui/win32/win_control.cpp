#include "ui/win_control.h"

#include <windows.h>

#include <commctrl.h>

#include "base/exception.h"
#include "platform/win32/wide_string.h"
#include "ui/form.h"
#include "ui/style.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui::win32 {

namespace {

// The window property that leads from a control's window back to the control.
constexpr const wchar_t* kControlProperty = L"qm.TWinControl";
// The form window's property that holds the tooltip window of its controls' hints.
constexpr const wchar_t* kToolTipProperty = L"qm.ToolTip";

// The tooltip window of aForm's controls, made with the first hint; it goes with the form's
// window, which owns it.
HWND ToolTipOf(HWND aForm, bool aMake) {
  auto* tip = static_cast<HWND>(GetPropW(aForm, kToolTipProperty));
  if (tip == nullptr && aMake) {
    InitCommonControlClasses(ICC_TAB_CLASSES);
    tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, aForm, nullptr, GetModuleHandleW(nullptr),
                          nullptr);
    if (tip != nullptr) {
      SetPropW(aForm, kToolTipProperty, tip);
    }
  }
  return tip;
}

HWND WindowOf(THandle aHandle) {
  return static_cast<HWND>(aHandle);
}

// The nearest windowed control around aControl that has a window now, or nullptr.
const TWinControl* ParentWithWindow(const TControl& aControl) {
  // A windowed control that has no handle at the moment is passed over and the search goes on
  // outward.
  for (const TControl* parent = aControl.Parent(); parent != nullptr; parent = parent->Parent()) {
    const auto* windowed = dynamic_cast<const TWinControl*>(parent);
    if (windowed != nullptr && windowed->HandleAllocated()) {
      return windowed;
    }
  }
  return nullptr;
}

// The part of the control that the controls around it leave visible, relative to its own
// window: a child reaches no further than its parents, as it would inside their windows.
RECT VisiblePart(const TControl& aControl) {
  // All rectangles here are in the form's client coordinates until the offset at the end. A 40x20
  // control at (90, 10) in a 100x100 parent at (0, 0) is cut to 90..100 by 10..30, which becomes
  // 0..10 by 0..20.
  RECT visible{aControl.FormLeft(), aControl.FormTop(), aControl.FormLeft() + aControl.Width(),
               aControl.FormTop() + aControl.Height()};
  for (const TControl* parent = aControl.Parent(); parent != nullptr; parent = parent->Parent()) {
    const RECT bounds{parent->FormLeft(), parent->FormTop(), parent->FormLeft() + parent->Width(),
                      parent->FormTop() + parent->Height()};
    // No overlap with one parent settles it: the empty rectangle stays empty when it is offset, so
    // the window gets an empty region and shows nothing.
    if (!IntersectRect(&visible, &visible, &bounds)) {
      visible = RECT{};
      break;
    }
  }
  OffsetRect(&visible, -aControl.FormLeft(), -aControl.FormTop());
  return visible;
}

void ClipToParents(HWND aWindow, const TControl& aControl) {
  const RECT visible = VisiblePart(aControl);
  // Dropping the region matters when an earlier position was clipped; otherwise the window would
  // keep the old cut.
  if (visible.left == 0 && visible.top == 0 && visible.right == aControl.Width() &&
      visible.bottom == aControl.Height()) {
    SetWindowRgn(aWindow, nullptr, TRUE);
  } else {
    // The window owns the region from here on.
    SetWindowRgn(aWindow, CreateRectRgn(visible.left, visible.top, visible.right, visible.bottom),
                 TRUE);
  }
}

}  // namespace

void InitCommonControlClasses(DWORD aClasses) {
  INITCOMMONCONTROLSEX controls{sizeof controls, aClasses};
  InitCommonControlsEx(&controls);
}

void TWindow::CreateParams(TCreateParams& aParams) const {
  // An empty class name makes Create return without a window, so a peer has to name a class after
  // this call to get one.
  aParams.WinClassName.clear();
  // Windows of nested controls are siblings inside the form's window, so without WS_CLIPSIBLINGS a
  // parent's window could draw over those of its children.
  aParams.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (fControl.Showing()) {
    aParams.Style |= WS_VISIBLE;
  }
  if (!fControl.EnabledInParents()) {
    aParams.Style |= WS_DISABLED;
  }
  aParams.ExStyle = 0;
  TForm* form = fControl.ParentForm();
  aParams.WndParent = form != nullptr ? form->Handle() : nullptr;
}

void TWindow::Create(const TCreateParams& aParams) {
  if (aParams.WinClassName.empty() || aParams.WndParent == nullptr) {
    return;
  }
  HWND window =
      CreateWindowExW(aParams.ExStyle, platform::win32::ToWide(aParams.WinClassName).c_str(),
                      platform::win32::ToWide(aParams.Caption).c_str(), aParams.Style, aParams.X,
                      aParams.Y, aParams.Width, aParams.Height, WindowOf(aParams.WndParent),
                      nullptr, GetModuleHandleW(nullptr), &fControl);
  if (window == nullptr) {
    throw Exception("EOutOfResources",
                    "The window of " + fControl.ClassName() + " " + fControl.Name +
                        " cannot be made: " + platform::win32::SystemErrorMessage(GetLastError()));
  }
  fHandle = window;
  fParentHandle = aParams.WndParent;
  SetPropW(window, kControlProperty, &fControl);
  UpdateHint();
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(fControl)), FALSE);
  // Above the window of the control it lies in, so that it shows on it.
  if (const TWinControl* parent = ParentWithWindow(fControl)) {
    HWND above = GetWindow(WindowOf(parent->Handle()), GW_HWNDPREV);
    SetWindowPos(window, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ClipToParents(window, fControl);
}

void TWindow::Destroy() {
  if (fHandle == nullptr) {
    return;
  }
  HWND window = fHandle;
  if (IsWindow(window)) {
    UpdateHint(true);
  }
  fHandle = nullptr;
  fParentHandle = nullptr;
  // A form's window takes its children along when it goes first.
  if (IsWindow(window)) {
    RemovePropW(window, kControlProperty);
    DestroyWindow(window);
  }
}

void TWindow::Place() {
  // The stacking order set in Create is kept. The clip depends on the bounds of the control and
  // its parents, so it is worked out again after each placement.
  SetWindowPos(fHandle, nullptr, fControl.FormLeft(), fControl.FormTop(), fControl.Width(),
               fControl.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  ClipToParents(fHandle, fControl);
}

void TWindow::Invalidate() {
  if (fHandle != nullptr) {
    InvalidateRect(fHandle, nullptr, TRUE);
  }
}

void TWindow::UpdateText() {
  if (fHandle != nullptr) {
    SetWindowTextW(fHandle, platform::win32::ToWide(fControl.WindowText()).c_str());
    UpdateHint();
    Invalidate();
  }
}

void TWindow::UpdateHint(bool aRemove) {
  HWND form = static_cast<HWND>(fParentHandle);
  if (fHandle == nullptr || form == nullptr || !IsWindow(form)) {
    return;
  }
  const bool show = !aRemove && !fControl.Hint().empty();
  HWND tip = ToolTipOf(form, show);
  if (tip == nullptr) {
    return;
  }
  std::wstring text = platform::win32::ToWide(fControl.Hint());
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = form;
  tool.uId = reinterpret_cast<UINT_PTR>(fHandle);
  tool.lpszText = text.data();
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (show) {
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void TWindow::UpdateState() {
  if (fHandle != nullptr) {
    EnableWindow(fHandle, fControl.EnabledInParents() ? TRUE : FALSE);
    // SW_SHOWNA shows the window without activating it. The repaint that follows also brings in a
    // changed colour, since colour changes arrive through here too.
    ShowWindow(fHandle, fControl.Showing() ? SW_SHOWNA : SW_HIDE);
    Invalidate();
  }
}

void TWindow::SetFocus() {
  if (fHandle != nullptr) {
    ::SetFocus(fHandle);
  }
}

bool TWindow::Focused() const {
  if (fHandle == nullptr) {
    return false;
  }
  // A control made of several windows (a combo box with its edit) has the focus in any of them.
  HWND focus = GetFocus();
  return focus == fHandle || (focus != nullptr && IsChild(fHandle, focus));
}

bool TWindow::NotificationMessage(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The colours set on the context are for the text and its cells; the brush returned as the
      // result fills the rest of the background.
      HDC context = reinterpret_cast<HDC>(aMessage.WParam);
      SetBkColor(context, fControl.Color());
      SetTextColor(context, ActiveStyle().Text);
      aMessage.Result = reinterpret_cast<std::intptr_t>(SolidBrush(fControl.Color()));
      return true;
    }
    default:
      return false;
  }
}

void TOwnClassWindow::CreateParams(TCreateParams& aParams) {
  fWindow.CreateParams(aParams);
  // The class must be registered before Create runs, since CreateWindowExW fails for a class it
  // does not know.
  RegisterControlClass(fClassName, fWindowProc);
  aParams.WinClassName = platform::win32::FromWide(fClassName);
}

std::unique_ptr<TWinControlPeer> TWin32Backend::WinControl(TWinControl& aControl) const {
  return std::make_unique<TWindowPeer<>>(aControl);
}

TWinControl* TWin32Backend::FindControl(THandle aHandle) const {
  // A window without the property gives nullptr. The property was stored from a TWinControl
  // pointer, so the cast back must name that same type.
  return static_cast<TWinControl*>(GetPropW(WindowOf(aHandle), kControlProperty));
}

}  // namespace qm::ui::win32
