#include "platform/dynamic_library.h"

#include <windows.h>

#include "platform/win32/wide_string.h"

namespace qm::platform {

namespace {

class TWin32DynamicLibrary final : public TDynamicLibrary {
 public:
  explicit TWin32DynamicLibrary(HMODULE aModule) : fModule(aModule) {}
  ~TWin32DynamicLibrary() override {
    if (fModule != nullptr && !fKeep) {
      FreeLibrary(fModule);
    }
  }

  void* Symbol(const char* aName) const override {
    return reinterpret_cast<void*>(GetProcAddress(fModule, aName));
  }
  void KeepLoaded() override { fKeep = true; }

 private:
  HMODULE fModule;
  bool fKeep = false;
};

}  // namespace

std::unique_ptr<TDynamicLibrary> LoadDynamicLibrary(const std::string& aFileName) {
  const std::wstring name = win32::ToWide(aFileName);
  // The altered search path makes the loader look for the library's own dependencies in its
  // folder first, never in the current directory; the library itself is taken by full name.
  HMODULE module = LoadLibraryExW(name.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    throw EDynamicLibraryError(win32::SystemErrorMessage(GetLastError(), aFileName));
  }
  return std::make_unique<TWin32DynamicLibrary>(module);
}

}  // namespace qm::platform
