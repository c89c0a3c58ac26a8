/* The floor a full-screen GL picture costs: a window as large as the screen, a double-buffered
 * context, and per frame a clear and one quad over the whole window, textured with a 1024x1024
 * picture, shown, then 20 ms of sleep, as the saver paces its frames. Ends on a key press or
 * after the number of seconds given as its argument (default: never). */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kSide = 1024 };

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? atof(argv[1]) : 0.0;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "floor_gl_x11: no display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
  XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
  if (visual == NULL) {
    fprintf(stderr, "floor_gl_x11: no GLX visual\n");
    return 1;
  }
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes set = {0};
  set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  set.event_mask = KeyPressMask;
  set.override_redirect = True;
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  const Window window = XCreateWindow(display, root, 0, 0, (unsigned)width, (unsigned)height, 0,
                                      visual->depth, InputOutput, visual->visual,
                                      CWColormap | CWEventMask | CWOverrideRedirect, &set);
  XMapRaised(display, window);
  GLXContext context = glXCreateContext(display, visual, NULL, True);
  if (context == NULL || !glXMakeCurrent(display, window, context)) {
    fprintf(stderr, "floor_gl_x11: no GLX context\n");
    return 1;
  }

  /* A picture with detail everywhere, so that no texel cache has it easy. */
  unsigned char* picture = malloc((size_t)kSide * kSide * 4);
  if (picture == NULL) {
    return 1;
  }
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      unsigned char* p = picture + ((size_t)y * kSide + (size_t)x) * 4;
      p[0] = (unsigned char)(x ^ y);
      p[1] = (unsigned char)(x * 3 + y);
      p[2] = (unsigned char)(y * 5 - x);
      p[3] = 255;
    }
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture);
  free(picture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);
  glViewport(0, 0, width, height);
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);

  const double end = seconds > 0 ? Now() + seconds : 0;
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == KeyPress) {
        goto done;
      }
    }
    if (end > 0 && Now() >= end) {
      break;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glEnd();
    glXSwapBuffers(display, window);
    usleep(20000);
  }
done:
  glXMakeCurrent(display, None, NULL);
  glXDestroyContext(display, context);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
