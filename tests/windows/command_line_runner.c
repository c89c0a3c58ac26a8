/* Runs a command line as the tools that remove programs run an entry's QuietUninstallString:
 * given to CreateProcessW as it stands, with no command interpreter around it. Reads the
 * line, as UTF-8, from the file named by its argument, waits for the process and ends with
 * its exit code (1000 and more where it could not run it). */
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    return 1000;
  }
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    return 1001;
  }
  char text[8192];
  DWORD size = 0;
  BOOL read = ReadFile(file, text, sizeof text - 1, &size, NULL);
  CloseHandle(file);
  if (!read) {
    return 1002;
  }
  while (size > 0 && (text[size - 1] == '\n' || text[size - 1] == '\r')) {
    size--;
  }
  text[size] = '\0';
  wchar_t line[8192];
  if (MultiByteToWideChar(CP_UTF8, 0, text, -1, line, 8192) == 0) {
    return 1003;
  }
  STARTUPINFOW startup = {sizeof startup};
  PROCESS_INFORMATION process;
  if (!CreateProcessW(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
    return 1004;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1005;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return (int)status;
}
