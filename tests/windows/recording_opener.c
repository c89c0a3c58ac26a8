/* Stands in for the program the desktop opens documents and web addresses with: appends its
 * command line, as UTF-8, as one line to the file of its own name with ".log" added
 * ("recording_opener.exe.log" beside it), and ends. */
#include <windows.h>

int main(void) {
  wchar_t path[MAX_PATH + 8];
  DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return 2;
  }
  lstrcatW(path, L".log");
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    return 3;
  }
  const wchar_t* line = GetCommandLineW();
  char text[4096];
  int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, text, sizeof text - 2, NULL, NULL);
  if (size > 0) {
    size -= 1; /* without the terminating zero */
    text[size++] = '\n';
    DWORD written = 0;
    WriteFile(file, text, (DWORD)size, &written, NULL);
  }
  CloseHandle(file);
  return 0;
}
