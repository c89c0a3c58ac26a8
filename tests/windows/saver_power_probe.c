/* Plays the system's part towards the running module (found by its application window, class
 * "TApplication", title "Quillmar Mobiles Screensaver"):
 *   saver_power_probe.exe display off|on|dimmed
 *     sends every top-level window of the module's process what the system broadcasts when
 *     the display changes: WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, with a
 *     POWERBROADCAST_SETTING of GUID_CONSOLE_DISPLAY_STATE and the data 0, 1 or 2, written into
 *     the module's own memory as the system's would be;
 *   saver_power_probe.exe window minimize|restore|hide|show [CLASS]
 *     shows the top-level window of class CLASS (default "TfrmScreensaver", the saver's) so.
 * Exit code 0 when the module was found and every message was taken. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static const GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

typedef struct {
  DWORD process;
  void* setting;
  WPARAM value;
  int sent;
  int failed;
} TBroadcast;

static BOOL CALLBACK SendToWindow(HWND aWindow, LPARAM aBroadcast) {
  TBroadcast* broadcast = (TBroadcast*)aBroadcast;
  DWORD process = 0;
  GetWindowThreadProcessId(aWindow, &process);
  if (process == broadcast->process) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(aWindow, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                            (LPARAM)broadcast->setting, SMTO_ABORTIFHUNG, 5000, &result)) {
      ++broadcast->sent;
    } else {
      ++broadcast->failed;
    }
  }
  return TRUE;
}

static int Display(HWND aApplication, DWORD aValue) {
  TBroadcast broadcast;
  memset(&broadcast, 0, sizeof broadcast);
  GetWindowThreadProcessId(aApplication, &broadcast.process);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, broadcast.process);
  if (process == NULL) {
    printf("the module's process cannot be opened (%lu)\n", GetLastError());
    return 1;
  }
  /* The setting as the system lays it out: the GUID, the data's length, then the data. */
  unsigned char setting[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)];
  memset(setting, 0, sizeof setting);
  POWERBROADCAST_SETTING* header = (POWERBROADCAST_SETTING*)setting;
  header->PowerSetting = kConsoleDisplayState;
  header->DataLength = sizeof(DWORD);
  memcpy(header->Data, &aValue, sizeof aValue);
  broadcast.setting =
      VirtualAllocEx(process, NULL, sizeof setting, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  SIZE_T written = 0;
  if (broadcast.setting == NULL ||
      !WriteProcessMemory(process, broadcast.setting, setting, sizeof setting, &written) ||
      written != sizeof setting) {
    printf("the setting cannot be written into the module's process (%lu)\n", GetLastError());
    CloseHandle(process);
    return 1;
  }
  EnumWindows(SendToWindow, (LPARAM)&broadcast);
  VirtualFreeEx(process, broadcast.setting, 0, MEM_RELEASE);
  CloseHandle(process);
  printf("display %lu: sent to %d windows, %d failed\n", aValue, broadcast.sent, broadcast.failed);
  return broadcast.sent > 0 && broadcast.failed == 0 ? 0 : 1;
}

static int Window(const char* aHow, const char* aClass) {
  HWND saver = FindWindowA(aClass, NULL);
  if (saver == NULL) {
    printf("no window of class %s\n", aClass);
    return 1;
  }
  int command = -1;
  if (strcmp(aHow, "minimize") == 0) {
    command = SW_MINIMIZE;
  } else if (strcmp(aHow, "restore") == 0) {
    command = SW_RESTORE;
  } else if (strcmp(aHow, "hide") == 0) {
    command = SW_HIDE;
  } else if (strcmp(aHow, "show") == 0) {
    command = SW_SHOW;
  } else {
    printf("unknown window command %s\n", aHow);
    return 2;
  }
  ShowWindowAsync(saver, command);
  /* Done once the saver's thread has taken it. */
  DWORD_PTR result = 0;
  SendMessageTimeoutW(saver, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
  if (command == SW_SHOW || command == SW_RESTORE) {
    /* Shown again, it takes the keys again, as the user's window would. */
    SetForegroundWindow(saver);
  }
  printf("window %s: visible %d, minimised %d\n", aHow, IsWindowVisible(saver) ? 1 : 0,
         IsIconic(saver) ? 1 : 0);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    fprintf(stderr, "usage: saver_power_probe display off|on|dimmed | window HOW [CLASS]\n");
    return 2;
  }
  if (strcmp(argv[1], "window") == 0) {
    return Window(argv[2], argc == 4 ? argv[3] : "TfrmScreensaver");
  }
  HWND application = FindWindowW(L"TApplication", L"Quillmar Mobiles Screensaver");
  if (application == NULL) {
    printf("the module is not running\n");
    return 1;
  }
  const DWORD value = strcmp(argv[2], "off") == 0 ? 0 : strcmp(argv[2], "dimmed") == 0 ? 2 : 1;
  return Display(application, value);
}
