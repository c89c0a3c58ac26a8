#include "ui/win_control.h"

#include <windows.h>

#include "base/exception.h"
#include "platform/win32/wide_string.h"
#include "ui/form.h"
#include "ui/style.h"
#include "ui/win32/painting.h"

namespace qm::ui {

namespace {

// The window property that leads from a control's window back to the control.
constexpr const wchar_t* kControlProperty = L"qm.TWinControl";

HWND WindowOf(THandle aHandle) {
  return static_cast<HWND>(aHandle);
}

// The nearest windowed control around aControl that has a window now, or nullptr.
const TWinControl* ParentWithWindow(const TControl& aControl) {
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
  RECT visible{aControl.FormLeft(), aControl.FormTop(), aControl.FormLeft() + aControl.Width(),
               aControl.FormTop() + aControl.Height()};
  for (const TControl* parent = aControl.Parent(); parent != nullptr; parent = parent->Parent()) {
    const RECT bounds{parent->FormLeft(), parent->FormTop(), parent->FormLeft() + parent->Width(),
                      parent->FormTop() + parent->Height()};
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

TForm* TWinControl::ParentForm() const {
  for (TControl* parent = Parent(); parent != nullptr; parent = parent->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(parent)) {
      return form;
    }
  }
  return nullptr;
}

TWinControl* TWinControl::FindControl(THandle aHandle) {
  if (aHandle == nullptr) {
    return nullptr;
  }
  return static_cast<TWinControl*>(GetPropW(WindowOf(aHandle), kControlProperty));
}

void TWinControl::CreateParams(TCreateParams& aParams) {
  aParams.Caption = fCaption;
  aParams.WinClassName.clear();
  aParams.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (Showing()) {
    aParams.Style |= WS_VISIBLE;
  }
  if (!EnabledInParents()) {
    aParams.Style |= WS_DISABLED;
  }
  aParams.ExStyle = 0;
  aParams.X = FormLeft();
  aParams.Y = FormTop();
  aParams.Width = Width();
  aParams.Height = Height();
  TForm* form = ParentForm();
  aParams.WndParent = form != nullptr ? form->Handle() : nullptr;
}

bool TWinControl::HandleNeeded() {
  TForm* form = ParentForm();
  THandle formWindow = form != nullptr ? form->Handle() : nullptr;
  if (fHandle != nullptr && fHandleParent != formWindow) {
    DestroyWnd();
  }
  if (fHandle == nullptr && formWindow != nullptr) {
    CreateWnd();
  }
  return fHandle != nullptr;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (params.WinClassName.empty() || params.WndParent == nullptr) {
    return;
  }
  HWND window =
      CreateWindowExW(params.ExStyle, platform::win32::ToWide(params.WinClassName).c_str(),
                      platform::win32::ToWide(params.Caption).c_str(), params.Style, params.X,
                      params.Y, params.Width, params.Height, WindowOf(params.WndParent), nullptr,
                      GetModuleHandleW(nullptr), this);
  if (window == nullptr) {
    throw Exception("EOutOfResources",
                    "The window of " + ClassName() + " " + Name +
                        " cannot be made: " + platform::win32::SystemErrorMessage(GetLastError()));
  }
  fHandle = window;
  fHandleParent = params.WndParent;
  SetPropW(window, kControlProperty, this);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(win32::ControlFont()), FALSE);
  // Above the window of the control it lies in, so that it shows on it.
  if (const TWinControl* parent = ParentWithWindow(*this)) {
    HWND above = GetWindow(WindowOf(parent->fHandle), GW_HWNDPREV);
    SetWindowPos(window, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ClipToParents(window, *this);
}

void TWinControl::DestroyWnd() {
  if (fHandle == nullptr) {
    return;
  }
  HWND window = WindowOf(fHandle);
  fHandle = nullptr;
  fHandleParent = nullptr;
  // A form's window takes its children along when it goes first.
  if (IsWindow(window)) {
    RemovePropW(window, kControlProperty);
    DestroyWindow(window);
  }
}

void TWinControl::PlaceWindow() {
  // Made on its own only in a form whose window exists; the form makes the rest with its own.
  TForm* form = ParentForm();
  if (form == nullptr || !form->HandleAllocated()) {
    DestroyWnd();
    return;
  }
  if (!HandleNeeded()) {
    return;
  }
  HWND window = WindowOf(fHandle);
  SetWindowPos(window, nullptr, FormLeft(), FormTop(), Width(), Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  ClipToParents(window, *this);
}

void TWinControl::Invalidate() {
  if (fHandle != nullptr) {
    InvalidateRect(WindowOf(fHandle), nullptr, TRUE);
  }
}

void TWinControl::UpdateWindowText() {
  if (fHandle != nullptr) {
    SetWindowTextW(WindowOf(fHandle), platform::win32::ToWide(fCaption).c_str());
    Invalidate();
  }
}

void TWinControl::UpdateWindowState() {
  if (fHandle != nullptr) {
    HWND window = WindowOf(fHandle);
    EnableWindow(window, EnabledInParents() ? TRUE : FALSE);
    ShowWindow(window, Showing() ? SW_SHOWNA : SW_HIDE);
    Invalidate();
  }
  // The windowed controls inside, also through controls without a window.
  std::vector<TControl*> pending;
  for (int i = 0; i < ControlCount(); ++i) {
    pending.push_back(Controls(i));
  }
  while (!pending.empty()) {
    TControl* control = pending.back();
    pending.pop_back();
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      windowed->UpdateWindowState();
      continue;
    }
    for (int i = 0; i < control->ControlCount(); ++i) {
      pending.push_back(control->Controls(i));
    }
  }
}

bool TWinControl::NotificationMessage(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC context = reinterpret_cast<HDC>(aMessage.WParam);
      SetBkColor(context, Color());
      SetTextColor(context, ActiveStyle().Text);
      aMessage.Result = reinterpret_cast<std::intptr_t>(win32::SolidBrush(Color()));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qm::ui
