#pragma once

namespace qm::platform::posix {

// Built with AddressSanitizer: keeps the OpenGL drivers that the process has loaded mapped to
// its end. Mesa's drivers leave memory that only their own globals reach when they are
// unloaded, which the leak checker would then count as ours. Elsewhere it does nothing.
void KeepGLDriversLoaded();

}  // namespace qm::platform::posix
