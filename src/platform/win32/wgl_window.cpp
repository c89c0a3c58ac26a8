#include "platform/win32/wgl_window.h"

#include <windows.h>
// after windows.h
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "base/exception.h"
#include "base/strings.h"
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
  auto* owner = reinterpret_cast<TWGLWindow*>(GetWindowLongPtrW(aWindow, GWLP_USERDATA));
  switch (aMessage) {
    case WM_ERASEBKGND:
      return 1;  // OpenGL paints all of it
    case WM_MOUSEMOVE:
      if (owner != nullptr && owner->OnMouseMove) {
        owner->OnMouseMove(static_cast<short>(LOWORD(aLParam)),
                           static_cast<short>(HIWORD(aLParam)));
      }
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      if (HWND parent = GetParent(aWindow);
          parent != nullptr && (GetWindowLongW(aWindow, GWL_STYLE) & WS_CHILD) != 0) {
        return SendMessageW(parent, aMessage, aWParam, aLParam);
      }
      break;
    default:
      break;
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

// Wine keeps what OpenGL draws into a child window off the screen; there the picture is
// copied into the window through GDI instead.
bool ChildWindowsNeedCopy() {
  static const bool wine =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

// The WGL extensions of the current context's driver ("" when it cannot say).
const char* WglExtensions(HDC aDC) {
  using TGetExtensionsARB = const char*(WINAPI*)(HDC);
  using TGetExtensionsEXT = const char*(WINAPI*)();
  if (auto arb = reinterpret_cast<TGetExtensionsARB>(
          reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringARB")));
      arb != nullptr) {
    const char* list = arb(aDC);
    return list != nullptr ? list : "";
  }
  if (auto ext = reinterpret_cast<TGetExtensionsEXT>(
          reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringEXT")));
      ext != nullptr) {
    const char* list = ext();
    return list != nullptr ? list : "";
  }
  return "";
}

}  // namespace

struct TWGLWindow::TState {
  HWND window = nullptr;   // the window that is shown
  HWND drawing = nullptr;  // the window OpenGL draws into: the shown one, or a hidden one
  HDC dc = nullptr;        // the drawing window's
  HGLRC context = nullptr;
  std::vector<unsigned char> pixels;  // the copied picture, kept between frames

  bool CopiesThroughGdi() const { return drawing != window; }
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
  SetWindowLongPtrW(s.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  s.drawing = s.window;
  if (aParent != nullptr && ChildWindowsNeedCopy()) {
    // A top-level window that is never shown. Its drawing buffer keeps the size it is made
    // with (the whole desktop's), and the picture takes its lower left corner.
    s.drawing = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"", WS_POPUP, 0,
                                0, std::max(aWidth, GetSystemMetrics(SM_CXVIRTUALSCREEN)),
                                std::max(aHeight, GetSystemMetrics(SM_CYVIRTUALSCREEN)), nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (s.drawing == nullptr) {
      DestroyWindow(s.window);
      Fail("The OpenGL window cannot be made");
    }
  }
  auto fail = [&s](const std::string& aWhat) {
    const DWORD error = GetLastError();
    if (s.dc != nullptr) {
      ReleaseDC(s.drawing, s.dc);
    }
    if (s.drawing != s.window) {
      DestroyWindow(s.drawing);
    }
    DestroyWindow(s.window);
    SetLastError(error);
    Fail(aWhat);
  };
  s.dc = GetDC(s.drawing);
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
    fail("The window offers no OpenGL pixel format with depth and stencil buffers");
  }
  s.context = wglCreateContext(s.dc);
  if (s.context == nullptr) {
    fail("No OpenGL context can be made for the window");
  }
  MakeCurrent();
}

TWGLWindow::~TWGLWindow() {
  TState& s = *fState;
  SetWindowLongPtrW(s.window, GWLP_USERDATA, 0);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(s.context);
  ReleaseDC(s.drawing, s.dc);
  if (s.drawing != s.window) {
    DestroyWindow(s.drawing);
  }
  DestroyWindow(s.window);
}

HWND__* TWGLWindow::Handle() const {
  return fState->window;
}

void TWGLWindow::MakeCurrent() {
  wglMakeCurrent(fState->dc, fState->context);
}

void TWGLWindow::SwapBuffers() {
  TState& s = *fState;
  if (!s.CopiesThroughGdi()) {
    ::SwapBuffers(s.dc);
    return;
  }
  RECT client{};
  GetClientRect(s.window, &client);
  RECT buffer{};
  GetClientRect(s.drawing, &buffer);
  const int width = std::min(client.right, buffer.right);
  const int height = std::min(client.bottom, buffer.bottom);
  if (width <= 0 || height <= 0) {
    return;
  }
  // The hidden window is never shown: its drawing buffer is read.
  s.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, s.pixels.data());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // rows from the bottom, as OpenGL gives them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // A fresh device context each time: the window may have moved into another program's window
  // (the preview), which its own context would not follow.
  HWND root = GetAncestor(s.window, GA_ROOT);
  POINT origin{0, 0};
  MapWindowPoints(s.window, root, &origin, 1);
  HDC target = GetDCEx(root, nullptr, DCX_CACHE);
  SetDIBitsToDevice(target, origin.x, origin.y, static_cast<DWORD>(width),
                    static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height), s.pixels.data(),
                    &info, DIB_RGB_COLORS);
  ReleaseDC(root, target);
}

void TWGLWindow::SetVSync(bool aOn) {
  MakeCurrent();
  if (!ListsWord(WglExtensions(fState->dc), "WGL_EXT_swap_control")) {
    return;
  }
  using TSwapInterval = BOOL(WINAPI*)(int);
  if (auto swapInterval = reinterpret_cast<TSwapInterval>(
          reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
      swapInterval != nullptr) {
    swapInterval(aOn ? 1 : 0);
  }
}

void TWGLWindow::Resize(int aWidth, int aHeight) {
  TState& s = *fState;
  RECT client{};
  GetClientRect(s.window, &client);
  if (client.right - client.left != aWidth || client.bottom - client.top != aHeight) {
    SetWindowPos(s.window, nullptr, 0, 0, aWidth, aHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TWGLWindow::Place(int aLeft, int aTop, int aWidth, int aHeight) {
  SetWindowPos(fState->window, nullptr, aLeft, aTop, aWidth, aHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace qm::platform::win32
