#include "platform/gl_procedure.h"

#include <GL/glx.h>

namespace qm::platform {

// The GL dispatch of the system's OpenGL library answers for GLX and EGL contexts alike.
void* GLProcedure(const char* aName) {
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(aName)));
}

}  // namespace qm::platform
