/* The least an X11 OpenGL program does before its first picture: a window as large as the
 * screen, a double-buffered GLX context, one cleared frame shown. The time of that frame goes
 * to the file that QUILLMAR_FRAME_LOG names, in the program's own format, so that
 * saver_bench.sh measures both alike. Ends on a key press. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "minimal_gl_x11: no display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
  XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
  if (visual == NULL) {
    fprintf(stderr, "minimal_gl_x11: no GLX visual\n");
    return 1;
  }
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes set = {0};
  set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  set.event_mask = KeyPressMask | ExposureMask;
  set.override_redirect = True;
  const Window window =
      XCreateWindow(display, root, 0, 0, (unsigned)DisplayWidth(display, screen),
                    (unsigned)DisplayHeight(display, screen), 0, visual->depth, InputOutput,
                    visual->visual, CWColormap | CWEventMask | CWOverrideRedirect, &set);
  XMapRaised(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  GLXContext context = glXCreateContext(display, visual, NULL, True);
  if (context == NULL || !glXMakeCurrent(display, window, context)) {
    fprintf(stderr, "minimal_gl_x11: no GLX context\n");
    return 1;
  }
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glXSwapBuffers(display, window);
  glFinish();

  const char* path = getenv("QUILLMAR_FRAME_LOG");
  if (path != NULL && *path != '\0') {
    FILE* log = fopen(path, "w");
    if (log != NULL) {
      struct timeval now;
      gettimeofday(&now, NULL);
      fprintf(log, "%lld.%06ld 0 0\n", (long long)now.tv_sec, (long)now.tv_usec);
      fclose(log);
    }
  }
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == KeyPress) {
      break;
    }
  }
  glXMakeCurrent(display, None, NULL);
  glXDestroyContext(display, context);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
