/* Changes the primary monitor's resolution as the system's display settings do (for the
 * session, not stored), and says what the system answered.
 *   change_display_mode.exe WIDTH HEIGHT
 * Exit code 0 when the system took the new mode. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: change_display_mode WIDTH HEIGHT\n");
    return 2;
  }
  DEVMODEW mode;
  ZeroMemory(&mode, sizeof mode);
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = (DWORD)atoi(argv[1]);
  mode.dmPelsHeight = (DWORD)atoi(argv[2]);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  const LONG result = ChangeDisplaySettingsExW(NULL, &mode, NULL, 0, NULL);
  printf("ChangeDisplaySettingsExW %lux%lu: %ld\n", mode.dmPelsWidth, mode.dmPelsHeight, result);
  return result == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
}
