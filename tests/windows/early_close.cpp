// Starts the saver and posts WM_CLOSE to its window as soon as the window exists, while the
// saver still sets itself up: it must survive that. A WM_CLOSE posted later ends it.
//   early_close.exe MODULE
// Exit code 0 when both hold; the output says what happened.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: early_close MODULE\n");
    return 2;
  }
  std::string commandLine = std::string("\"") + argv[1] + "\" /s";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "the module cannot be started\n");
    return 1;
  }
  HWND saver = nullptr;
  const DWORD start = GetTickCount();
  while (saver == nullptr && GetTickCount() - start < 60000) {
    saver = FindWindowW(L"TfrmScreensaver", nullptr);
    if (saver == nullptr) {
      Sleep(1);
    }
  }
  if (saver == nullptr) {
    std::printf("no saver window\n");
    TerminateProcess(process.hProcess, 1);
    return 1;
  }
  PostMessageW(saver, WM_CLOSE, 0, 0);
  std::printf("early close posted\n");
  int status = 0;
  if (WaitForSingleObject(process.hProcess, 3000) == WAIT_TIMEOUT) {
    std::printf("survived the early close\n");
  } else {
    std::printf("ended by the early close\n");
    status = 1;
  }
  PostMessageW(saver, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) {
    std::printf("ended by the later close\n");
  } else {
    std::printf("still running after the later close\n");
    TerminateProcess(process.hProcess, 1);
    status = 1;
  }
  std::fflush(stdout);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}
