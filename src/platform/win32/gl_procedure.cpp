#include "platform/gl_procedure.h"

#include <windows.h>

#include <cstdint>

namespace qm::platform {

void* GLProcedure(const char* aName) {
  const auto entry = reinterpret_cast<std::intptr_t>(wglGetProcAddress(aName));
  // Some drivers answer a missing function with a small number or -1 instead of null.
  if (entry >= -1 && entry <= 3) {
    return nullptr;
  }
  return reinterpret_cast<void*>(entry);
}

}  // namespace qm::platform
