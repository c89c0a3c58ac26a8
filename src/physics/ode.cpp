/*
 * Keeps the one library object that the forwarded entry points go through. A load that throws
 * leaves the pointer null, so it can be tried again.
 */
#include "physics/ode.h"

#include "platform/file_system.h"

namespace qm::physics {

namespace detail {

TODELibrary* gODELibrary = nullptr;

void RaiseNotLoaded() {
  throw EPhysicsLibraryError("The physics library is not loaded.");
}

}  // namespace detail

void LoadODELibrary(const std::string& aFileName) {
  if (detail::gODELibrary != nullptr) {
    if (detail::gODELibrary->FileName() == aFileName) {
      return;
    }
    // Checked before the mismatch is reported, so a second name that leads nowhere gets the
    // missing-file error.
    if (!platform::FileExists(aFileName)) {
      throw MissingLibraryError(aFileName);
    }
    throw EPhysicsLibraryError("The physics library is already loaded from \"" +
                               detail::gODELibrary->FileName() + "\".");
  }
  // Never freed: the library and its worlds live as long as the process.
  detail::gODELibrary = TODELibrary::Load(aFileName).release();
  detail::gODELibrary->KeepLoaded();
}

bool IsODELibraryLoaded() noexcept {
  return detail::gODELibrary != nullptr;
}

}  // namespace qm::physics
