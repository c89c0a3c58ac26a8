/* Counts the frames a GL program shows, the same way for every program: loaded with LD_PRELOAD,
 * it stands in front of glXSwapBuffers and eglSwapBuffers (programs of either kind) and adds one to
 * a counter in the file that QM_SWAP_COUNT_FILE names (made by the caller, 16 bytes: the number of
 * swaps, then the time of the first one in microseconds since the epoch, both unsigned 64-bit in
 * the machine's order). The file is mapped, so a reader sees the count at any moment without the
 * program writing anything per frame. */
#define _GNU_SOURCE
#include <EGL/egl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>

typedef void (*TSwap)(Display*, GLXDrawable);
typedef EGLBoolean (*TEglSwap)(EGLDisplay, EGLSurface);

static volatile uint64_t* counter(void) {
  static volatile uint64_t* mapped = NULL;
  static int tried = 0;
  if (!tried) {
    tried = 1;
    const char* path = getenv("QM_SWAP_COUNT_FILE");
    if (path != NULL && *path != '\0') {
      const int file = open(path, O_RDWR);
      if (file >= 0) {
        void* at = mmap(NULL, 16, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        if (at != MAP_FAILED) {
          mapped = (volatile uint64_t*)at;
        }
      }
    }
  }
  return mapped;
}

static void Count(void) {
  volatile uint64_t* count = counter();
  if (count != NULL) {
    if (count[0] == 0) {
      struct timeval now;
      gettimeofday(&now, NULL);
      count[1] = (uint64_t)now.tv_sec * 1000000u + (uint64_t)now.tv_usec;
    }
    count[0] = count[0] + 1;
  }
}

void glXSwapBuffers(Display* aDisplay, GLXDrawable aDrawable) {
  static TSwap next = NULL;
  if (next == NULL) {
    next = (TSwap)dlsym(RTLD_NEXT, "glXSwapBuffers");
  }
  next(aDisplay, aDrawable);
  Count();
}

EGLBoolean eglSwapBuffers(EGLDisplay aDisplay, EGLSurface aSurface) {
  static TEglSwap next = NULL;
  if (next == NULL) {
    next = (TEglSwap)dlsym(RTLD_NEXT, "eglSwapBuffers");
  }
  const EGLBoolean shown = next(aDisplay, aSurface);
  Count();
  return shown;
}
