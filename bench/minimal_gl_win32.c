/* The least a Windows OpenGL program does before its first picture: a pop-up window as large
 * as the primary monitor, a double-buffered WGL context, one cleared frame shown. The time of
 * that frame goes to the file that QUILLMAR_FRAME_LOG names, in the module's own format, so
 * that saver_bench.sh measures both alike. Ends on a key press. */
#include <windows.h>

#include <GL/gl.h>
#include <stdio.h>

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR command, int show) {
  (void)previous;
  (void)command;
  (void)show;
  WNDCLASSW windowClass = {0};
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"MinimalGL";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"MinimalGL", L"Minimal GL", WS_POPUP | WS_VISIBLE,
                                0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                NULL, NULL, instance, NULL);
  if (window == NULL) {
    return 1;
  }
  HDC dc = GetDC(window);
  PIXELFORMATDESCRIPTOR format = {0};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 24;
  if (!SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format)) {
    return 1;
  }
  HGLRC context = wglCreateContext(dc);
  if (context == NULL || !wglMakeCurrent(dc, context)) {
    return 1;
  }
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SwapBuffers(dc);
  glFinish();

  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"QUILLMAR_FRAME_LOG", path, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    FILE* log = _wfopen(path, L"w");
    if (log != NULL) {
      FILETIME now;
      GetSystemTimePreciseAsFileTime(&now);
      const unsigned long long ticks =
          ((unsigned long long)now.dwHighDateTime << 32) | now.dwLowDateTime;
      const unsigned long long micros = ticks / 10 - 11644473600ULL * 1000000ULL;
      fprintf(log, "%llu.%06llu 0 0 0 0 0\n", micros / 1000000ULL, micros % 1000000ULL);
      fclose(log);
    }
  }
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  wglMakeCurrent(NULL, NULL);
  wglDeleteContext(context);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  return 0;
}
