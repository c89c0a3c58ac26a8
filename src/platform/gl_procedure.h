#pragma once

namespace qm::platform {

// The entry point of an OpenGL function beyond OpenGL 1.1 (glBlitFramebuffer), as the driver
// of the current context gives it; null where the driver has none. Whether the context offers
// the function is for its version and extension list to say: a non-null entry alone does not.
void* GLProcedure(const char* aName);

}  // namespace qm::platform
