/*
 * Hangs the frame's viewer on a window created in the form and lets the application's idle handler
 * step and draw it.
 */
#include "shell/frame_window.h"

#include <windows.h>

#include <chrono>

#include "platform/win32/wgl_window.h"
#include "ui/application.h"

namespace qm::shell {

void ShowFrameInForm(scene::TfraMobile& aFrame, ui::TForm& aForm) {
  auto window = std::make_unique<platform::win32::TWGLWindow>(
      static_cast<HWND>(aForm.Handle()), aFrame.Width(), aFrame.Height(), "glViewer");
  window->OnMouseMove = [viewer = aFrame.glViewer](int aX, int aY) { viewer->MouseMoved(aX, aY); };
  aFrame.glViewer->SetSurface(std::move(window));
  // The handler holds only a reference, so aFrame must outlive it.
  ui::Application().OnIdle = [&aFrame] { return AnimateFrame(aFrame); };
}

int AnimateFrame(scene::TfraMobile& aFrame) {
  // Set once, at the first call, so all frames share one clock that begins near zero.
  static const auto start = std::chrono::steady_clock::now();
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  aFrame.glCadencer.Progress(now);
  aFrame.Render();
  return aFrame.glCadencer.SleepLength;
}

}  // namespace qm::shell
