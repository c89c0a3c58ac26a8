// The frame draws a model into a real window through WGL; the pixels read back show it.

#include <windows.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobiles/mobile_part_single_ode_body.h"
#include "physics/ode.h"
#include "platform/win32/wgl_window.h"
#include "platform/win32/wide_string.h"
#include "scene/mobile_frame.h"
#include "scenegraph/sphere.h"
#include "support/test_mobile_data.h"
#include "support/test_paths.h"

namespace qm::scene {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

TEST(FrameWindowRenderTest, ThePellarMobileShowsInAWindow) {
  physics::LoadODELibrary(qm::testing::OdeLibraryPath());
  qm::testing::TTestMobileData data;
  TRandomGenerator random{5};
  std::vector<std::string> errors;
  TfraMobile frame(
      nullptr, data, [&](const Exception& e) { errors.push_back(e.Report()); }, random);
  auto window = std::make_unique<platform::win32::TWGLWindow>(nullptr, kWidth, kHeight,
                                                              "Quillmar Mobiles test");
  HWND handle = window->Handle();
  frame.glViewer->SetSurface(std::move(window));
  frame.SetBounds(0, 0, kWidth, kHeight);
  RECT client{};
  GetClientRect(handle, &client);
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);

  frame.SetEnvironmentStyle(esMonochrome);
  frame.SetMobileModel(models::mmPellar);
  double now = 0;
  for (int i = 0; i <= 20; ++i, now += 0.01) {
    frame.glCadencer.Progress(now);
  }
  // Let the window come up on the display before it is drawn.
  for (int i = 0; i < 20; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
  frame.Render();  // shown once, as the saver does
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_TRUE(frame.glViewer->Draw(frame.glScene));  // and drawn again to be read back

  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth * kHeight * 4));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  auto lit = [&](int aX, int aY) {  // rows from the bottom, as OpenGL counts them
    const unsigned char* p = &pixels[static_cast<size_t>((aY * kWidth + aX) * 4)];
    return p[0] != 0 || p[1] != 0 || p[2] != 0;
  };
  int count = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      count += lit(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(count, 50) << "the mobile is drawn";
  EXPECT_LT(count, kWidth * kHeight / 2) << "on the black background";

  // The big balls, where the camera puts them.
  int balls = 0;
  for (int i = 1; i < 18; i += 3) {
    auto* ball =
        dynamic_cast<mobiles::TMobilePartSingleODEBodyAndGeom*>(frame.Mobile()->Objects(i));
    ASSERT_NE(ball, nullptr);
    const auto s =
        frame.glCamera->WorldToScreen(ball->Geometry()->AbsolutePosition(), kWidth, kHeight);
    const int x = static_cast<int>(s.position.x);
    const int y = static_cast<int>(s.position.y);
    if (!s.inFront || x < 1 || y < 1 || x >= kWidth - 1 || y >= kHeight - 1) {
      continue;
    }
    bool seen = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        seen = seen || lit(x + dx, y + dy);
      }
    }
    EXPECT_TRUE(seen) << "ball " << i << " at (" << x << ", " << y << ")";
    ++balls;
  }
  EXPECT_GE(balls, 3);
}

// The frame's vertical-sync flag reaches the driver: Mesa under Wine offers WGL_EXT_swap_control,
// and the interval it reads back is the one last asked for, either way.
TEST(FrameWindowRenderTest, VerticalSyncSetsTheSwapIntervalOfTheDriver) {
  platform::win32::TWGLWindow window(nullptr, kWidth, kHeight, "Quillmar Mobiles test");
  using TGetSwapInterval = int(WINAPI*)();
  const auto getSwapInterval = reinterpret_cast<TGetSwapInterval>(
      reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
  ASSERT_NE(getSwapInterval, nullptr) << "the driver offers WGL_EXT_swap_control";
  for (const bool on : {false, true, false, true}) {
    window.SetVSync(on);
    EXPECT_EQ(getSwapInterval(), on ? 1 : 0) << "vertical sync " << (on ? "on" : "off");
  }
}

// The top-level windows of this thread made with the OpenGL window's class.
int OpenGLWindowsOfThisThread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND aWindow, LPARAM aCount) {
        wchar_t name[64] = {};
        GetClassNameW(aWindow, name, 64);
        if (std::wstring(name) == L"QuillmarMobilesGLWindow") {
          ++*reinterpret_cast<int*>(aCount);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// The preview is given its host's window by another program, which may have closed it by then.
TEST(FrameWindowRenderTest, AParentWindowThatIsGoneIsRefusedWithTheSystemsReason) {
  HWND parent = CreateWindowExW(0, L"STATIC", L"gone parent", WS_POPUP, 0, 0, 64, 64, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  ASSERT_TRUE(DestroyWindow(parent));
  const int before = OpenGLWindowsOfThisThread();
  try {
    platform::win32::TWGLWindow window(parent, kWidth, kHeight, "Quillmar Mobiles test");
    FAIL() << "a window was made in a parent that is gone";
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), "EWindowError");
    EXPECT_EQ(e.Message(), "The OpenGL window cannot be made: " +
                               platform::win32::SystemErrorMessage(ERROR_INVALID_WINDOW_HANDLE));
  }
  EXPECT_EQ(OpenGLWindowsOfThisThread(), before) << "no window is left behind";
}

}  // namespace
}  // namespace qm::scene
