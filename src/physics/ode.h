#pragma once

#include <string>

#include "physics/ode_library.h"

namespace qm::physics {

// The process-wide physics library. Once loaded it stays loaded until the process ends.
// Loading it again from the same file does nothing; from another file it raises
// EPhysicsLibraryError.
void LoadODELibrary(const std::string& aFileName);
bool IsODELibraryLoaded() noexcept;

namespace detail {
extern TODELibrary* gODELibrary;
[[noreturn]] void RaiseNotLoaded();
}  // namespace detail

inline const TODELibrary& ODE() {
  if (detail::gODELibrary == nullptr) {
    detail::RaiseNotLoaded();
  }
  return *detail::gODELibrary;
}

// The entry points of the process-wide library, under their own names.
#define QM_ODE_FORWARD(RESULT, NAME, PARAMS, ARGS) \
  inline RESULT NAME PARAMS {                      \
    return ODE().NAME ARGS;                        \
  }
QM_ODE_ENTRY_POINTS(QM_ODE_FORWARD)
#undef QM_ODE_FORWARD

}  // namespace qm::physics
