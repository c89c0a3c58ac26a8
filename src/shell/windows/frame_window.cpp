#include "shell/windows/frame_window.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/win32/wgl_window.h"
#include "render/edge_smoothing.h"
#include "ui/application.h"

namespace qm::shell {

namespace {

// Where every shown frame is noted, when QUILLMAR_FRAME_LOG names a file, for measuring the
// frame rate and watching the resources of a long run. One line per frame: seconds since 1970
// with microseconds, the renderer's textures and cached meshes, then the process's GDI
// objects, USER objects and kernel handles.
std::FILE* FrameLog() {
  static std::FILE* log = [] {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"QUILLMAR_FRAME_LOG", path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? _wfopen(path, L"w") : nullptr;
  }();
  return log;
}

void LogFrame(const scene::TfraMobile& aFrame) {
  std::FILE* log = FrameLog();
  if (log == nullptr) {
    return;
  }
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  // 100-nanosecond steps since 1601.
  const unsigned long long ticks =
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  const unsigned long long micros = ticks / 10 - 11644473600ULL * 1000000ULL;
  const HANDLE process = GetCurrentProcess();
  DWORD handles = 0;
  GetProcessHandleCount(process, &handles);
  const render::TGLRenderer& renderer = aFrame.glViewer->Renderer();
  std::fprintf(log, "%llu.%06llu %d %d %lu %lu %lu\n", micros / 1000000ULL, micros % 1000000ULL,
               renderer.TextureCount(), renderer.Meshes().Count(),
               GetGuiResources(process, GR_GDIOBJECTS), GetGuiResources(process, GR_USEROBJECTS),
               handles);
  std::fflush(log);
}

}  // namespace

void ShowFrameInForm(scene::TfraMobile& aFrame, ui::TForm& aForm) {
  auto window = std::make_unique<platform::win32::TWGLWindow>(
      static_cast<HWND>(aForm.Handle()), aFrame.Width(), aFrame.Height(), "glViewer",
      render::TEdgeSmoothing::SamplesToAsk(aFrame.SmoothEdges()));
  window->OnMouseMove = [viewer = aFrame.glViewer](int aX, int aY) { viewer->MouseMoved(aX, aY); };
  window->SetVSync(aFrame.glViewer->VSync);
  aFrame.glViewer->SetSurface(std::move(window));
  ui::Application().OnIdle = [&aFrame] { return AnimateFrame(aFrame); };
}

int AnimateFrame(scene::TfraMobile& aFrame) {
  static const auto start = std::chrono::steady_clock::now();
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  aFrame.glCadencer.Progress(now);
  aFrame.Render();
  LogFrame(aFrame);
  return aFrame.glCadencer.SleepLength;
}

}  // namespace qm::shell
