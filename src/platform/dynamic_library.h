#pragma once

#include <memory>
#include <string>

#include "base/exception.h"

namespace qm::platform {

class EDynamicLibraryError : public Exception {
 public:
  explicit EDynamicLibraryError(const std::string& aMessage)
      : Exception("EDynamicLibraryError", aMessage) {}
};

// A shared library (a .so file, a Windows DLL) loaded into the process.
class TDynamicLibrary {
 public:
  virtual ~TDynamicLibrary() = default;

  // The address of an exported symbol, or nullptr when the library does not export it.
  virtual void* Symbol(const char* aName) const = 0;

  // Keeps the library in the process after this object is gone.
  virtual void KeepLoaded() = 0;
};

// Loads a library by its full file name (UTF-8). Only that file is loaded: no search path
// is consulted for it. Raises EDynamicLibraryError with the system's reason on failure.
std::unique_ptr<TDynamicLibrary> LoadDynamicLibrary(const std::string& aFileName);

}  // namespace qm::platform
