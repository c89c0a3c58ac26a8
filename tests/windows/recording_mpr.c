/* Stands in for the system's "mpr.dll" when the test loads it in its place: the password
   change records what it was called with in "pwdchange.txt" beside the library. Built with
   RECORDING_MPR_EXPORT set to another name, it exports the password change under that name
   only and so stands for an "mpr.dll" that lacks it. */

#include <windows.h>

#include <stdio.h>

#ifndef RECORDING_MPR_EXPORT
#define RECORDING_MPR_EXPORT PwdChangePasswordA
#endif

__declspec(dllexport) DWORD WINAPI
    RECORDING_MPR_EXPORT(LPCSTR aProvider, HWND aParent, DWORD aFlags, LPVOID aReserved) {
  char path[MAX_PATH];
  HMODULE self = NULL;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      (LPCSTR)&RECORDING_MPR_EXPORT, &self);
  DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  while (length > 0 && path[length - 1] != '\\') {
    --length;
  }
  path[length] = '\0';
  strcat(path, "pwdchange.txt");
  FILE* file = fopen(path, "w");
  if (file != NULL) {
    fprintf(file, "%s %lld %lu %p\n", aProvider, (long long)(INT_PTR)aParent, (unsigned long)aFlags,
            aReserved);
    fclose(file);
  }
  return 0;
}
