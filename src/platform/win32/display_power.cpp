/*
 * Keeps a flag for the display's state up to date from power messages sent to a hidden window. The
 * constructor makes the window, ties the state to it and then registers for the setting; the
 * window procedure writes the flag and DisplayOn reads it. Windows calls that procedure on the
 * thread that made the window, so the flag changes only while that thread handles its messages.
 */
#include "platform/win32/display_power.h"

#include <windows.h>

namespace qm::platform::win32 {

namespace {

constexpr const wchar_t* kClassName = L"QuillmarMobilesDisplayPower";

// GUID_CONSOLE_DISPLAY_STATE: its data is a DWORD, 0 off, 1 on, 2 dimmed.
constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

}  // namespace

struct TDisplayPowerWatch::TState {
  HWND window = nullptr;
  HPOWERNOTIFY notify = nullptr;
  bool on = true;

  static LRESULT CALLBACK WindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
    if (aMessage == WM_POWERBROADCAST && aWParam == PBT_POWERSETTINGCHANGE && aLParam != 0) {
      // Null until the constructor has stored the pointer and again once the destructor has
      // cleared it; messages sent while the window is created or destroyed find no state.
      auto* state = reinterpret_cast<TState*>(GetWindowLongPtrW(aWindow, GWLP_USERDATA));
      const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(aLParam);
      if (state != nullptr && IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) &&
          setting->DataLength >= sizeof(DWORD)) {
        DWORD value = 0;
        CopyMemory(&value, setting->Data, sizeof value);
        // Both 1 and 2 (dimmed) give true; only 0 gives false.
        state->on = value != 0;
      }
      return TRUE;
    }
    return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
  }
};

TDisplayPowerWatch::TDisplayPowerWatch() : fState(std::make_unique<TState>()) {
  // The class is registered once per process, by the first watch made; later ones reuse the
  // result, since a second registration under the same name would fail.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TState::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    return;  // without the window the display counts as on, as before
  }
  // A top-level window, never shown: the system's broadcasts reach top-level windows only.
  fState->window =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"", WS_POPUP, 0, 0, 0, 0,
                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (fState->window == nullptr) {
    return;
  }
  // Must come before the registration below, or its first answer could arrive with no state to
  // write to.
  SetWindowLongPtrW(fState->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fState.get()));
  // The system answers the registration with the display's present state.
  fState->notify = RegisterPowerSettingNotification(fState->window, &kConsoleDisplayState,
                                                    DEVICE_NOTIFY_WINDOW_HANDLE);
}

TDisplayPowerWatch::~TDisplayPowerWatch() {
  // Undone in reverse order: notifications stop first, then the window loses its pointer to the
  // state, then it goes.
  if (fState->notify != nullptr) {
    UnregisterPowerSettingNotification(fState->notify);
  }
  if (fState->window != nullptr) {
    SetWindowLongPtrW(fState->window, GWLP_USERDATA, 0);
    DestroyWindow(fState->window);
  }
}

bool TDisplayPowerWatch::DisplayOn() const {
  return fState->on;
}

}  // namespace qm::platform::win32
