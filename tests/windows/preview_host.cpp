// Stands in for the screensaver host's dialog: a window of the given size whose handle the
// test passes to the module's preview. It reports the preview window it finds inside itself
// and goes away when the stop file appears (or after the given time), as the host's dialog
// does when it closes.
//   preview_host.exe WIDTH HEIGHT STOP_FILE SECONDS
// Prints "host HANDLE" at once, "child WxH" when a window "QUILLMAR_PREVIEW" of its size
// lives inside it, "enabled 0" and "enabled 1" whenever its window is disabled or enabled
// again (by a modal window of another program), "owned DX DY" once a window of class
// "TfrmOptions" that it owns is shown (DX, DY: how far that window's centre lies from its own),
// and "gone" when it has destroyed itself.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

LRESULT CALLBACK HostProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  if (aMessage == WM_ERASEBKGND) {
    RECT client{};
    GetClientRect(aWindow, &client);
    FillRect(reinterpret_cast<HDC>(aWParam), &client,
             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return 1;
  }
  return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: preview_host WIDTH HEIGHT STOP_FILE SECONDS\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const char* stopFile = argv[3];
  const DWORD lifetime = static_cast<DWORD>(std::atof(argv[4]) * 1000);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"QuillmarTestHost";
  RegisterClassExW(&windowClass);
  HWND host = CreateWindowExW(0, L"QuillmarTestHost", L"Preview host",
                              WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (host == nullptr) {
    std::fprintf(stderr, "the host window cannot be made\n");
    return 1;
  }
  std::printf("host %lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(host)));
  std::fflush(stdout);

  const DWORD start = GetTickCount();
  bool reported = false;
  bool enabled = true;
  bool ownedReported = false;
  while (GetTickCount() - start < lifetime &&
         GetFileAttributesA(stopFile) == INVALID_FILE_ATTRIBUTES) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
    if (!reported) {
      HWND child = FindWindowExW(host, nullptr, nullptr, L"QUILLMAR_PREVIEW");
      RECT bounds{};
      if (child != nullptr && GetWindowRect(child, &bounds) &&
          bounds.right - bounds.left == width && bounds.bottom - bounds.top == height) {
        std::printf("child %ldx%ld\n", bounds.right - bounds.left, bounds.bottom - bounds.top);
        std::fflush(stdout);
        reported = true;
      }
    }
    if (const bool now = IsWindowEnabled(host) != FALSE; now != enabled) {
      enabled = now;
      std::printf("enabled %d\n", enabled ? 1 : 0);
      std::fflush(stdout);
    }
    HWND owned = FindWindowW(L"TfrmOptions", nullptr);
    RECT ownedBounds{};
    RECT hostBounds{};
    if (!ownedReported && owned != nullptr && IsWindowVisible(owned) &&
        GetWindow(owned, GW_OWNER) == host && GetWindowRect(owned, &ownedBounds) &&
        GetWindowRect(host, &hostBounds)) {
      std::printf(
          "owned %ld %ld\n",
          (ownedBounds.left + ownedBounds.right) / 2 - (hostBounds.left + hostBounds.right) / 2,
          (ownedBounds.top + ownedBounds.bottom) / 2 - (hostBounds.top + hostBounds.bottom) / 2);
      std::fflush(stdout);
      ownedReported = true;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  DestroyWindow(host);
  std::printf("gone\n");
  std::fflush(stdout);
  return 0;
}
