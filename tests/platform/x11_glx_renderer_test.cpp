// The renderer's name asked of the X display's GLX without a context (run on an Xvfb display).

#include <gtest/gtest.h>
// After the test framework: X's headers define None.
#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdlib>
#include <string>

#include "platform/x11/glx_window.h"

namespace qm::platform::x11 {
namespace {

// The name is the one a window's context then reports, and the window takes over the
// connection that was asked on (the driver that answered stays loaded for it).
TEST(GLXRendererName, IsTheRendererOfTheWindowsMadeAfter) {
  const std::string name = GLXRendererName();
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  ASSERT_FALSE(name.empty()) << "Mesa's GLX answers the question; its extensions: "
                             << (extensions != nullptr ? extensions : "(none)");
  EXPECT_EQ(GLXRendererName(), name) << "asked once";
  for (int i = 0; i < 2; ++i) {
    TGLXWindow window(TWindowKind::wkWindow, 0, 64, 48, "renderer test");
    window.MakeCurrent();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(std::string(renderer), name) << "window " << i;
  }
}

// A display that cannot be reached gives no name, but not for good: the next call, with the
// display there, asks it (a server that starts or resets refuses connections for a moment).
TEST(GLXRendererName, IsAskedAgainAfterNoDisplayCouldBeReached) {
  const char* display = std::getenv("DISPLAY");
  ASSERT_NE(display, nullptr);
  const std::string reachable = display;
  setenv("DISPLAY", ":999", 1);
  GLXRendererName();
  setenv("DISPLAY", reachable.c_str(), 1);
  EXPECT_FALSE(GLXRendererName().empty());
}

}  // namespace
}  // namespace qm::platform::x11
