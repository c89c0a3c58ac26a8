// The Windows module. For now it loads the physics library beside it and reports on it.

#include <windows.h>

#include <string>

#include "base/exception.h"
#include "physics/ode.h"
#include "platform/win32/wide_string.h"

namespace {

constexpr const wchar_t* kTitle = L"Quillmar Mobiles Screensaver";

std::string ModuleFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    // A path that does not fit fills the buffer and returns its full size, so only a smaller
    // length means the whole path arrived. Otherwise the buffer doubles, from 260 to 520
    // characters and so on, and the call is repeated.
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  // Keeps the last backslash, so that the library's name can be appended directly.
  name.resize(name.find_last_of(L'\\') + 1);
  return qm::platform::win32::FromWide(name);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::string library = ModuleFolder() + "ode-Single.dll";
  try {
    qm::physics::LoadODELibrary(library);
  } catch (const qm::Exception& e) {
    MessageBoxW(nullptr, qm::platform::win32::ToWide(e.Report()).c_str(), kTitle,
                MB_OK | MB_ICONERROR);
    return 1;
  }
  MessageBoxW(nullptr,
              (L"The physics library " + qm::platform::win32::ToWide(library) +
               L" is loaded (single precision).\nThe mobile is not drawn by this version yet.")
                  .c_str(),
              kTitle, MB_OK | MB_ICONINFORMATION);
  return 0;
}
