/*
 * With AddressSanitizer, walks the objects loaded at the time of the call and pins those whose
 * path contains "_dri.so"; a driver loaded later needs another call.
 */
#include "platform/posix/gl_driver.h"

#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QM_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace qm::platform::posix {

void KeepGLDriversLoaded() {
#ifdef QM_ADDRESS_SANITIZER
  dl_iterate_phdr(
      [](dl_phdr_info* aInfo, size_t, void*) {
        const char* name = aInfo->dlpi_name;
        if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
          // Another reference that is never given back, and no unloading at all.
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // Zero lets the walk go on to the next object; another value would end it.
        return 0;
      },
      nullptr);
#endif
}

}  // namespace qm::platform::posix
