#include "platform/win32/wgl_window.h"

#include <windows.h>
// after windows.h
#include <GL/gl.h>
#include <GL/wglext.h>

#include <algorithm>
#include <string>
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

// Today's pixel format for a window's device context: double-buffered RGBA 8 with depth 24 and
// stencil 8, as the system chooses it; 0 when there is none. aFormat receives its description.
int ChooseOrdinaryFormat(HDC aDC, PIXELFORMATDESCRIPTOR& aFormat) {
  aFormat = PIXELFORMATDESCRIPTOR{};
  aFormat.nSize = sizeof aFormat;
  aFormat.nVersion = 1;
  aFormat.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  aFormat.iPixelType = PFD_TYPE_RGBA;
  aFormat.cColorBits = 24;
  aFormat.cAlphaBits = 8;
  aFormat.cDepthBits = 24;
  aFormat.cStencilBits = 8;
  aFormat.iLayerType = PFD_MAIN_PLANE;
  return ChoosePixelFormat(aDC, &aFormat);
}

// The driver's choice of pixel formats by attributes (WGL_ARB_pixel_format) where it knows
// the attributes of multisampling (WGL_ARB_multisample); null where it lacks either.
struct TFormatChoice {
  PFNWGLCHOOSEPIXELFORMATARBPROC choose = nullptr;
  // The driver's renderer, as the context of today's format names it ("" when none).
  std::string renderer;
};

// The driver's entry points are only given with a context current: a window and a context of
// today's format are made for asking, once per process, and thrown away.
TFormatChoice AskFormatChoice() {
  TFormatChoice choice;
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"", WS_POPUP, 0,
                                0, 16, 16, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    return choice;
  }
  HDC dc = GetDC(window);
  PIXELFORMATDESCRIPTOR format;
  const int chosen = ChooseOrdinaryFormat(dc, format);
  if (chosen != 0 && SetPixelFormat(dc, chosen, &format)) {
    if (HGLRC context = wglCreateContext(dc); context != nullptr) {
      HDC previousDC = wglGetCurrentDC();
      HGLRC previousContext = wglGetCurrentContext();
      if (wglMakeCurrent(dc, context)) {
        if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
          choice.renderer = name;
        }
        const char* extensions = WglExtensions(dc);
        if (ListsWord(extensions, "WGL_ARB_pixel_format") &&
            ListsWord(extensions, "WGL_ARB_multisample")) {
          choice.choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
              reinterpret_cast<void*>(wglGetProcAddress("wglChoosePixelFormatARB")));
        }
        wglMakeCurrent(previousDC, previousContext);
      }
      wglDeleteContext(context);
    }
  }
  ReleaseDC(window, dc);
  DestroyWindow(window);
  return choice;
}

const TFormatChoice& FormatChoice() {
  static const TFormatChoice choice = AskFormatChoice();
  return choice;
}

// A pixel format like today's with aSamples samples per pixel, or the most below that (halved
// down to 2) which the driver offers; 0 when it offers none or cannot choose by attributes.
int ChooseMultisampledFormat(HDC aDC, int aSamples) {
  const TFormatChoice& choice = FormatChoice();
  if (choice.choose == nullptr) {
    return 0;
  }
  for (int wanted = aSamples; wanted > 1; wanted /= 2) {
    const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB,
                              GL_TRUE,
                              WGL_SUPPORT_OPENGL_ARB,
                              GL_TRUE,
                              WGL_DOUBLE_BUFFER_ARB,
                              GL_TRUE,
                              WGL_PIXEL_TYPE_ARB,
                              WGL_TYPE_RGBA_ARB,
                              WGL_COLOR_BITS_ARB,
                              24,
                              WGL_ALPHA_BITS_ARB,
                              8,
                              WGL_DEPTH_BITS_ARB,
                              24,
                              WGL_STENCIL_BITS_ARB,
                              8,
                              WGL_SAMPLE_BUFFERS_ARB,
                              1,
                              WGL_SAMPLES_ARB,
                              wanted,
                              0};
    int format = 0;
    UINT count = 0;
    if (choice.choose(aDC, attributes, nullptr, 1, &format, &count) && count > 0 && format > 0) {
      return format;
    }
  }
  return 0;
}

// The samples per pixel of the pixel format of aDC, whose context is current; 0 when it is not
// multisampled or the driver cannot say.
int FormatSamples(HDC aDC) {
  const char* extensions = WglExtensions(aDC);
  if (!ListsWord(extensions, "WGL_ARB_pixel_format") ||
      !ListsWord(extensions, "WGL_ARB_multisample")) {
    return 0;
  }
  const auto attributes = reinterpret_cast<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>(
      reinterpret_cast<void*>(wglGetProcAddress("wglGetPixelFormatAttribivARB")));
  const int names[] = {WGL_SAMPLE_BUFFERS_ARB, WGL_SAMPLES_ARB};
  int values[] = {0, 0};
  if (attributes == nullptr || !attributes(aDC, GetPixelFormat(aDC), 0, 2, names, values) ||
      values[0] < 1) {
    return 0;
  }
  return values[1] > 1 ? values[1] : 0;
}

}  // namespace

struct TWGLWindow::TState {
  HWND window = nullptr;   // the window that is shown
  HWND drawing = nullptr;  // the window OpenGL draws into: the shown one, or a hidden one
  HDC dc = nullptr;        // the drawing window's
  HGLRC context = nullptr;
  int samples = 0;                    // of the pixel format
  std::vector<unsigned char> pixels;  // the copied picture, kept between frames

  bool CopiesThroughGdi() const { return drawing != window; }
};

TWGLWindow::TWGLWindow(HWND__* aParent, int aWidth, int aHeight, const std::string& aTitle,
                       int aSamples)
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
  // A picture copied through GDI is read from the back buffer with glReadPixels, which Mesa
  // answers with one sample per pixel of a multisampled buffer (the edges stay hard): that
  // buffer stays single-sampled, and the viewer smooths the frame in a buffer of its own.
  const int samples = s.CopiesThroughGdi() ? 0 : aSamples;
  int chosen = samples > 1 ? ChooseMultisampledFormat(s.dc, samples) : 0;
  if (chosen != 0 && (DescribePixelFormat(s.dc, chosen, sizeof format, &format) == 0 ||
                      !SetPixelFormat(s.dc, chosen, &format))) {
    chosen = 0;
  }
  if (chosen == 0) {
    chosen = ChooseOrdinaryFormat(s.dc, format);
    if (chosen == 0 || !SetPixelFormat(s.dc, chosen, &format)) {
      fail("The window offers no OpenGL pixel format with depth and stencil buffers");
    }
  }
  s.context = wglCreateContext(s.dc);
  if (s.context == nullptr) {
    fail("No OpenGL context can be made for the window");
  }
  MakeCurrent();
  s.samples = FormatSamples(s.dc);
}

std::string OpenGLRendererName() {
  RegisterClassOnce();
  return FormatChoice().renderer;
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

int TWGLWindow::Samples() const {
  return fState->samples;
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
