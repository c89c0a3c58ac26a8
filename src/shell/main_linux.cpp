// The Linux program. For now it loads the physics library and reports what it can show.

#include <cstdio>
#include <cstring>
#include <string>

#include "base/exception.h"
#include "physics/ode.h"

namespace {

constexpr const char* kUsage =
    "Usage: quillmar-mobiles [--ode-library FILE]\n"
    "\n"
    "Loads the single-precision physics library (by default the one this build was made\n"
    "with) and reports on it. The mobile itself is not drawn by this version yet.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string library = QM_BUILD_ODE_LIBRARY;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ode-library") == 0 && i + 1 < argc) {
      library = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "quillmar-mobiles: unknown option \"%s\"\n\n%s", argv[i], kUsage);
      return 2;
    }
  }
  try {
    qm::physics::LoadODELibrary(library);
  } catch (const qm::Exception& e) {
    std::fprintf(stderr, "quillmar-mobiles: %s\n", e.Report().c_str());
    return 1;
  }
  std::printf(
      "Quillmar Mobiles: the physics library %s is loaded (single precision).\n"
      "The mobile is not drawn by this version yet: nothing more to show.\n",
      library.c_str());
  return 0;
}
