// Starts the saver and sends it the messages that must not end it: a WM_CLOSE posted as soon
// as its window exists (while it still sets itself up), and the system commands to close and
// to start the screensaver. A WM_CLOSE posted later ends it.
//   saver_messages.exe MODULE
// Exit code 0 when all of that holds; the output says what happened.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: saver_messages MODULE\n");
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
  // The commands are compared exactly, as the system sends them.
  for (const WPARAM command : {WPARAM{SC_CLOSE}, WPARAM{SC_SCREENSAVE}}) {
    DWORD_PTR result = 1;
    SendMessageTimeoutW(saver, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, 5000, &result);
    if (WaitForSingleObject(process.hProcess, 1500) == WAIT_TIMEOUT && result == 0) {
      std::printf("survived WM_SYSCOMMAND 0x%llX (result 0)\n",
                  static_cast<unsigned long long>(command));
    } else {
      std::printf("WM_SYSCOMMAND 0x%llX: result %llu, %s\n",
                  static_cast<unsigned long long>(command), static_cast<unsigned long long>(result),
                  WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT ? "running" : "ended");
      status = 1;
    }
  }
  if (FindWindowW(L"TfrmScreensaver", nullptr) != saver) {
    std::printf("another saver window appeared\n");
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
