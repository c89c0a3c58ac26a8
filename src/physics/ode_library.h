#pragma once

#include <memory>
#include <string>

#include "base/exception.h"
#include "physics/ode_entry_points.h"
#include "physics/ode_types.h"
#include "platform/dynamic_library.h"

namespace qm::physics {

class EPhysicsLibraryError : public Exception {
 public:
  explicit EPhysicsLibraryError(const std::string& aMessage)
      : Exception("EPhysicsLibraryError", aMessage) {}
};

// The error for a library file that is not there to load: that it does not exist, or, where
// the system cannot look for it (a folder on the way that may not be read), that it cannot be
// read, with the system's reason.
EPhysicsLibraryError MissingLibraryError(const std::string& aFileName);

// One loaded physics library with its entry points bound by their exported names. An entry
// point that the library does not export stays unbound; calling it raises
// EPhysicsLibraryError naming it.
class TODELibrary {
 public:
  // Loads the library by its full file name, binds every entry point, initialises the library
  // and checks that it is a single-precision build.
  static std::unique_ptr<TODELibrary> Load(const std::string& aFileName);

  ~TODELibrary();
  TODELibrary(const TODELibrary&) = delete;
  TODELibrary& operator=(const TODELibrary&) = delete;

  const std::string& FileName() const noexcept { return fFileName; }
  bool IsBound(const std::string& aEntryPointName) const;

  // Keeps the library in the process after this object is gone.
  void KeepLoaded() { fLibrary->KeepLoaded(); }

#define QM_ODE_MEMBER(RESULT, NAME, PARAMS, ARGS)                            \
  RESULT NAME PARAMS const {                                                 \
    return reinterpret_cast<RESULT(*) PARAMS>(Entry(EEntry::e_##NAME)) ARGS; \
  }
  QM_ODE_ENTRY_POINTS(QM_ODE_MEMBER)
#undef QM_ODE_MEMBER

 private:
#define QM_ODE_ENUM(RESULT, NAME, PARAMS, ARGS) e_##NAME,
  enum class EEntry : int { QM_ODE_ENTRY_POINTS(QM_ODE_ENUM) Count };
#undef QM_ODE_ENUM
  static constexpr int kEntryCount = static_cast<int>(EEntry::Count);

  TODELibrary(std::string aFileName, std::unique_ptr<platform::TDynamicLibrary> aLibrary);

  void* Entry(EEntry aEntry) const {
    void* entry = fEntries[static_cast<int>(aEntry)];
    if (entry == nullptr) {
      RaiseUnbound(aEntry);
    }
    return entry;
  }
  [[noreturn]] void RaiseUnbound(EEntry aEntry) const;

  std::string fFileName;
  std::unique_ptr<platform::TDynamicLibrary> fLibrary;
  void* fEntries[kEntryCount] = {};
  bool fInitialised = false;
};

}  // namespace qm::physics
