/* A library that looks like a single-precision physics library but exports only a few of its
   entry points: the binding must load it and refuse the calls to the rest by name. */
#include <string.h>

#if defined(_WIN32)
#define EXPORT __declspec(dllexport)
#else
#define EXPORT __attribute__((visibility("default")))
#endif

static int world;

/* Built a second time with QM_FAILING_INIT: a library that refuses to be initialised. */
EXPORT int dInitODE2(unsigned int flags) {
  (void)flags;
#if defined(QM_FAILING_INIT)
  return 0;
#else
  return 1;
#endif
}

EXPORT void dCloseODE(void) {}

EXPORT int dCheckConfiguration(const char* token) {
  return strcmp(token, "ODE_single_precision") == 0;
}

EXPORT void* dWorldCreate(void) {
  return &world;
}
