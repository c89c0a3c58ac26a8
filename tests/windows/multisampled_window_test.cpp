// The OpenGL window's pixel format with samples per pixel, through WGL under Wine: smoothed
// edges where the driver offers multisampled formats, the ordinary format where it does not.
//
// The suite WithoutMultisampledFormats runs on its own, with a driver that offers none
// (tests/CMakeLists.txt); the others run where Mesa offers them.

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/wglext.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/wgl_window.h"
#include "render/edge_smoothing.h"
#include "support/win32_windows.h"

namespace qm::platform::win32 {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 160;

// The picture's red values, rows from the bottom.
using TPicture = std::vector<unsigned char>;

struct TGreys {
  int white = 0;  // fully lit pixels
  int grey = 0;   // pixels between black and white: the smoothed edges
};

TGreys CountGreys(const TPicture& aPicture) {
  TGreys greys;
  for (const unsigned char value : aPicture) {
    greys.white += value == 255 ? 1 : 0;
    greys.grey += value > 0 && value < 255 ? 1 : 0;
  }
  return greys;
}

// A white triangle on black, its edges tilted against the pixel rows, drawn into the window
// as the viewer draws a frame: between Begin and End of its edge smoothing.
void DrawTriangle(TWGLWindow& aWindow, render::TEdgeSmoothing& aSmoothing, bool aSmooth) {
  aWindow.MakeCurrent();
  aSmoothing.Begin(aSmooth, aWindow.Samples(), kWidth, kHeight);
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  glVertex2f(-0.83f, -0.71f);
  glVertex2f(0.77f, -0.52f);
  glVertex2f(-0.21f, 0.86f);
  glEnd();
  aSmoothing.End();
}

template <typename T>
T Procedure(const char* aName) {
  auto* procedure = reinterpret_cast<T>(reinterpret_cast<void*>(wglGetProcAddress(aName)));
  EXPECT_NE(procedure, nullptr) << aName;
  return procedure;
}

// What the current window's back buffer holds. A multisampled one is resolved first, through
// a blit into a single-sampled buffer: Mesa's glReadPixels reads one sample of each pixel.
TPicture ReadBackBuffer() {
  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth * kHeight * 4));
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (sampleBuffers > 0) {
    const auto genFramebuffers = Procedure<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    const auto deleteFramebuffers = Procedure<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    const auto bindFramebuffer = Procedure<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    const auto genRenderbuffers = Procedure<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
    const auto deleteRenderbuffers =
        Procedure<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers");
    const auto bindRenderbuffer = Procedure<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
    const auto renderbufferStorage =
        Procedure<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
    const auto framebufferRenderbuffer =
        Procedure<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
    const auto blitFramebuffer = Procedure<PFNGLBLITFRAMEBUFFERPROC>("glBlitFramebuffer");
    if (genFramebuffers == nullptr || deleteFramebuffers == nullptr || bindFramebuffer == nullptr ||
        genRenderbuffers == nullptr || deleteRenderbuffers == nullptr ||
        bindRenderbuffer == nullptr || renderbufferStorage == nullptr ||
        framebufferRenderbuffer == nullptr || blitFramebuffer == nullptr) {
      return {};
    }
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    genFramebuffers(1, &framebuffer);
    genRenderbuffers(1, &renderbuffer);
    bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            renderbuffer);
    blitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    deleteRenderbuffers(1, &renderbuffer);
    deleteFramebuffers(1, &framebuffer);
  } else {
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  TPicture red(static_cast<size_t>(kWidth * kHeight));
  for (size_t i = 0; i < red.size(); ++i) {
    red[i] = pixels[i * 4];
  }
  return red;
}

// What a window shows on the screen at its client area's origin, read through GDI.
TPicture ReadShownPixels(HWND aWindow) {
  HDC window = GetDCEx(aWindow, nullptr, DCX_CACHE);
  HDC memory = CreateCompatibleDC(window);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = kHeight;  // rows from the bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_TRUE(BitBlt(memory, 0, 0, kWidth, kHeight, window, 0, 0, SRCCOPY));
  GdiFlush();
  TPicture red(static_cast<size_t>(kWidth * kHeight));
  const auto* pixels = static_cast<const unsigned char*>(bits);
  for (size_t i = 0; i < red.size(); ++i) {
    red[i] = pixels[i * 4 + 2];  // blue, green, red, unused
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(aWindow, window);
  return red;
}

// The samples per pixel of the current context's pixel format, as the driver describes it.
int SamplesOfCurrentFormat() {
  const auto attributes = reinterpret_cast<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>(
      reinterpret_cast<void*>(wglGetProcAddress("wglGetPixelFormatAttribivARB")));
  EXPECT_NE(attributes, nullptr) << "the driver describes its formats (WGL_ARB_pixel_format)";
  if (attributes == nullptr) {
    return -1;
  }
  HDC dc = wglGetCurrentDC();
  const int names[] = {WGL_SAMPLE_BUFFERS_ARB, WGL_SAMPLES_ARB};
  int values[] = {-1, -1};
  EXPECT_TRUE(attributes(dc, GetPixelFormat(dc), 0, 2, names, values));
  return values[0] > 0 ? values[1] : 0;
}

// A parent for a child OpenGL window, as the options form or the preview's host is.
class TParentWindow {
 public:
  TParentWindow()
      : fHandle(CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 40,
                                kHeight + 40, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr)) {}
  ~TParentWindow() { DestroyWindow(fHandle); }
  TParentWindow(const TParentWindow&) = delete;
  TParentWindow& operator=(const TParentWindow&) = delete;
  HWND Handle() const { return fHandle; }

 private:
  HWND fHandle;
};

// The picture of a top-level window is read from its back buffer, that of a child window
// (the preview's path: under Wine copied through GDI) from the screen after the swap. Under
// Wine the child's buffer has no samples of its own (what is copied through GDI is read back
// with glReadPixels, which does not resolve them): the frame is smoothed in the edge
// smoothing's buffer instead.
struct TWindowKind {
  const char* name;
  bool child;
};

class MultisampledWindowTest : public ::testing::TestWithParam<TWindowKind> {};

TEST_P(MultisampledWindowTest, SmoothEdgesShowGreysAlongTheEdgesAndHardEdgesNone) {
  std::unique_ptr<TParentWindow> parent;
  if (GetParam().child) {
    parent = std::make_unique<TParentWindow>();
    ASSERT_NE(parent->Handle(), nullptr);
  }
  TWGLWindow window(parent ? parent->Handle() : nullptr, kWidth, kHeight, "multisampled",
                    render::TEdgeSmoothing::SamplesToAsk(true));
  qm::testing::PumpMessages(200);
  window.MakeCurrent();
  if (GetParam().child) {
    EXPECT_EQ(window.Samples(), 0);
  } else {
    EXPECT_GE(window.Samples(), 2);
    EXPECT_LE(window.Samples(), render::TEdgeSmoothing::kMaxSamples);
  }
  EXPECT_EQ(SamplesOfCurrentFormat(), window.Samples());

  render::TEdgeSmoothing smoothing;
  for (const bool smooth : {true, false, true}) {
    SCOPED_TRACE(smooth ? "smooth edges" : "no smooth edges");
    DrawTriangle(window, smoothing, smooth);
    if (GetParam().child) {
      EXPECT_EQ(smoothing.Samples(), smooth ? render::TEdgeSmoothing::kMaxSamples : 1)
          << "the edge smoothing's buffer";
    } else {
      EXPECT_EQ(smoothing.Samples(), smooth ? window.Samples() : 1) << "the window's samples";
    }
    TPicture picture;
    if (GetParam().child) {
      window.SwapBuffers();
      picture = ReadShownPixels(parent->Handle());
    } else {
      picture = ReadBackBuffer();
      window.SwapBuffers();
    }
    const TGreys greys = CountGreys(picture);
    // The triangle covers about a third of the picture; its edges are some 400 pixels long.
    EXPECT_GT(greys.white, kWidth * kHeight / 5);
    EXPECT_LT(greys.white, kWidth * kHeight / 2);
    if (smooth) {
      EXPECT_GT(greys.grey, 200) << "the edges are smoothed";
    } else {
      EXPECT_EQ(greys.grey, 0) << "the edges are hard";
    }
  }
}

// A window that asks for no samples gets the ordinary format, as before.
TEST_P(MultisampledWindowTest, AWindowThatAsksForNoSamplesHasNone) {
  std::unique_ptr<TParentWindow> parent;
  if (GetParam().child) {
    parent = std::make_unique<TParentWindow>();
  }
  TWGLWindow window(parent ? parent->Handle() : nullptr, kWidth, kHeight, "single sampled",
                    render::TEdgeSmoothing::SamplesToAsk(false));
  window.MakeCurrent();
  EXPECT_EQ(window.Samples(), 0);
  EXPECT_EQ(SamplesOfCurrentFormat(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, MultisampledWindowTest,
                         ::testing::Values(TWindowKind{"TopLevel", false},
                                           TWindowKind{"Child", true}),
                         [](const ::testing::TestParamInfo<TWindowKind>& aInfo) {
                           return std::string(aInfo.param.name);
                         });

// With a driver that offers no multisampled pixel format, a window that asks for samples
// takes the ordinary format, which the system chooses as it always did, and draws.
class WithoutMultisampledFormats : public ::testing::TestWithParam<TWindowKind> {};

TEST_P(WithoutMultisampledFormats, TheWindowTakesTheOrdinaryFormatAndDraws) {
  std::unique_ptr<TParentWindow> parent;
  if (GetParam().child) {
    parent = std::make_unique<TParentWindow>();
  }
  TWGLWindow window(parent ? parent->Handle() : nullptr, kWidth, kHeight, "no samples",
                    render::TEdgeSmoothing::SamplesToAsk(true));
  qm::testing::PumpMessages(200);
  window.MakeCurrent();
  HDC dc = wglGetCurrentDC();

  // The driver's own word: no format with sample buffers.
  const auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
      reinterpret_cast<void*>(wglGetProcAddress("wglChoosePixelFormatARB")));
  if (choose != nullptr) {
    const int attributes[] = {WGL_SUPPORT_OPENGL_ARB, GL_TRUE, WGL_SAMPLE_BUFFERS_ARB, 1, 0};
    int format = 0;
    UINT count = 0;
    choose(dc, attributes, nullptr, 1, &format, &count);
    ASSERT_EQ(count, 0u) << "this driver offers multisampled formats: the test needs one "
                            "without (tests/CMakeLists.txt)";
  }

  EXPECT_EQ(window.Samples(), 0);
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  wanted.cAlphaBits = 8;
  wanted.cDepthBits = 24;
  wanted.cStencilBits = 8;
  wanted.iLayerType = PFD_MAIN_PLANE;
  EXPECT_EQ(GetPixelFormat(dc), ChoosePixelFormat(dc, &wanted));

  // Unsmoothed, the frame is drawn with hard edges.
  render::TEdgeSmoothing smoothing;
  DrawTriangle(window, smoothing, false);
  TPicture picture;
  if (GetParam().child) {
    window.SwapBuffers();
    picture = ReadShownPixels(parent->Handle());
  } else {
    picture = ReadBackBuffer();
    window.SwapBuffers();
  }
  const TGreys greys = CountGreys(picture);
  EXPECT_GT(greys.white, kWidth * kHeight / 5);
  EXPECT_LT(greys.white, kWidth * kHeight / 2);
  EXPECT_EQ(greys.grey, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WithoutMultisampledFormats,
                         ::testing::Values(TWindowKind{"TopLevel", false},
                                           TWindowKind{"Child", true}),
                         [](const ::testing::TestParamInfo<TWindowKind>& aInfo) {
                           return std::string(aInfo.param.name);
                         });

}  // namespace
}  // namespace qm::platform::win32
