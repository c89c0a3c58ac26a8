#include "platform/win32/wgl_window.h"

#include <windows.h>

#include "base/exception.h"
#include "platform/win32/wide_string.h"

namespace qm::platform::win32 {

namespace {

constexpr const wchar_t* kClassName = L"QuillmarMobilesGLWindow";

class EWindowError : public Exception {
 public:
  explicit EWindowError(const std::string& aMessage) : Exception("EWindowError", aMessage) {}
};

[[noreturn]] void Fail(const std::string& aWhat) {
  throw EWindowError(aWhat + ": " + SystemErrorMessage(GetLastError()));
}

LRESULT CALLBACK WindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  if (aMessage == WM_ERASEBKGND) {
    return 1;  // OpenGL paints all of it
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

void RegisterClassOnce() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    Fail("The OpenGL window class cannot be registered");
  }
}

}  // namespace

struct TWGLWindow::TState {
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
};

TWGLWindow::TWGLWindow(HWND__* aParent, int aWidth, int aHeight, const std::string& aTitle)
    : fState(std::make_unique<TState>()) {
  RegisterClassOnce();
  TState& s = *fState;
  const DWORD style = aParent != nullptr ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
                                         : WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  s.window = CreateWindowExW(0, kClassName, ToWide(aTitle).c_str(), style, 0, 0, aWidth, aHeight,
                             aParent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (s.window == nullptr) {
    Fail("The OpenGL window cannot be made");
  }
  s.dc = GetDC(s.window);
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cAlphaBits = 8;
  format.cDepthBits = 24;
  format.cStencilBits = 8;
  format.iLayerType = PFD_MAIN_PLANE;
  const int chosen = ChoosePixelFormat(s.dc, &format);
  if (chosen == 0 || !SetPixelFormat(s.dc, chosen, &format)) {
    ReleaseDC(s.window, s.dc);
    DestroyWindow(s.window);
    Fail("The window offers no OpenGL pixel format with depth and stencil buffers");
  }
  s.context = wglCreateContext(s.dc);
  if (s.context == nullptr) {
    ReleaseDC(s.window, s.dc);
    DestroyWindow(s.window);
    Fail("No OpenGL context can be made for the window");
  }
  MakeCurrent();
}

TWGLWindow::~TWGLWindow() {
  TState& s = *fState;
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(s.context);
  ReleaseDC(s.window, s.dc);
  DestroyWindow(s.window);
}

HWND__* TWGLWindow::Handle() const {
  return fState->window;
}

void TWGLWindow::MakeCurrent() {
  wglMakeCurrent(fState->dc, fState->context);
}

void TWGLWindow::SwapBuffers() {
  ::SwapBuffers(fState->dc);
}

void TWGLWindow::Resize(int aWidth, int aHeight) {
  RECT client{};
  GetClientRect(fState->window, &client);
  if (client.right - client.left != aWidth || client.bottom - client.top != aHeight) {
    SetWindowPos(fState->window, nullptr, 0, 0, aWidth, aHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace qm::platform::win32
