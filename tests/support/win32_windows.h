#pragma once

// What the tests of real Win32 windows share: letting the windows handle their messages, and
// reading a window's text and class.

#include <windows.h>

#include <string>

#include "platform/win32/wide_string.h"
#include "ui/win_control.h"

namespace qm::testing {

// Handles the messages of this thread's windows for about aMilliseconds.
inline void PumpMessages(int aMilliseconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(aMilliseconds);
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}

inline HWND WindowOf(const ui::TWinControl& aControl) {
  return static_cast<HWND>(aControl.Handle());
}

inline std::string WindowText(HWND aWindow) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(aWindow)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(aWindow, text.data(), static_cast<int>(text.size()))));
  return platform::win32::FromWide(text);
}

inline std::string WindowText(const ui::TWinControl& aControl) {
  return WindowText(WindowOf(aControl));
}

inline std::string WindowClass(HWND aWindow) {
  wchar_t name[64] = {};
  GetClassNameW(aWindow, name, 64);
  return platform::win32::FromWide(name);
}

inline std::string WindowClass(const ui::TWinControl& aControl) {
  return WindowClass(WindowOf(aControl));
}

}  // namespace qm::testing
