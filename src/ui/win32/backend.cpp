/*
 * Hands out one shared Win32 backend, constructed on the first call.
 */
#include "ui/win32/backend.h"

namespace qm::ui {

const TBackend* Backend() {
  static const win32::TWin32Backend backend;
  return &backend;
}

}  // namespace qm::ui
