/* Stands in for the system's "opengl32.dll" when the test loads it in its place (beside the
   module, with Wine told to prefer it): OpenGL cannot start in any window. With the
   environment variable FAILING_OPENGL_AT set to "pixel-format" no pixel format is offered
   (ChoosePixelFormat finds none); otherwise a pixel format is set, but no context can be
   made.
   Every other function of the system's library is exported too, as a stub that does nothing
   and returns 0 (opengl32_standin.def, made from the import library, names them), so that
   whatever imports the library still loads. */

#include <windows.h>

#include <string.h>

static BOOL FailsAt(const char* aStep) {
  char step[32] = {0};
  const DWORD length = GetEnvironmentVariableA("FAILING_OPENGL_AT", step, sizeof step);
  return length > 0 && length < sizeof step && strcmp(step, aStep) == 0;
}

INT_PTR WINAPI StandInStub(void) {
  return 0;
}

int WINAPI wglChoosePixelFormat(HDC aDC, const PIXELFORMATDESCRIPTOR* aFormat) {
  (void)aDC;
  (void)aFormat;
  if (FailsAt("pixel-format")) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  return 1;
}

BOOL WINAPI wglSetPixelFormat(HDC aDC, int aFormat, const PIXELFORMATDESCRIPTOR* aDescriptor) {
  (void)aDC;
  (void)aFormat;
  (void)aDescriptor;
  return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC aDC) {
  (void)aDC;
  SetLastError(ERROR_NO_SYSTEM_RESOURCES);
  return NULL;
}
