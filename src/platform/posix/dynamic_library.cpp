/*
 * Loads a shared library by a file name that contains a slash and wraps its handle in an object,
 * which closes the library when destroyed unless KeepLoaded was called.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

namespace qm::platform {

namespace {

class TPosixDynamicLibrary final : public TDynamicLibrary {
 public:
  explicit TPosixDynamicLibrary(void* aHandle) : fHandle(aHandle) {}
  ~TPosixDynamicLibrary() override {
    if (fHandle != nullptr && !fKeep) {
      dlclose(fHandle);
    }
  }

  void* Symbol(const char* aName) const override { return dlsym(fHandle, aName); }
  void KeepLoaded() override { fKeep = true; }

 private:
  void* fHandle;
  bool fKeep = false;
};

}  // namespace

std::unique_ptr<TDynamicLibrary> LoadDynamicLibrary(const std::string& aFileName) {
  // dlopen searches the library path only for names without a slash; make sure it never does.
  if (aFileName.find('/') == std::string::npos) {
    throw EDynamicLibraryError("\"" + aFileName + "\" is not a full file name.");
  }
  // Clears an error left by an earlier call, so that the reason read below belongs to this dlopen.
  dlerror();
  // With RTLD_NOW an unresolved function fails the load here and not at its first call.
  void* handle = dlopen(aFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    throw EDynamicLibraryError(reason != nullptr ? reason : "the library could not be loaded");
  }
  return std::make_unique<TPosixDynamicLibrary>(handle);
}

}  // namespace qm::platform
