#pragma once

#include <cstdint>
#include <string>

namespace qm::ui {

// A native window's handle (HWND on Windows).
using THandle = void*;

// A window message as a window receives it; Result is what the window answers.
struct TMessage {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

// What a native window is made with: its system class (empty for a control without a window of
// its own), its text, its styles, its place and the window it is made in. CreateParams may
// change any of it.
struct TCreateParams {
  std::string Caption;
  std::string WinClassName;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  THandle WndParent = nullptr;
};

}  // namespace qm::ui
