#include "platform/x11/glx_window.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "base/exception.h"
#include "base/strings.h"
#include "platform/posix/gl_driver.h"
#include "platform/x11/display_power.h"

namespace qm::platform::x11 {

namespace {

// Local to this file, so code elsewhere can catch it only through its base, Exception.
class EWindowError : public Exception {
 public:
  explicit EWindowError(const std::string& aMessage) : Exception("EWindowError", aMessage) {}
};

// An X error is an answer, not a reason to end the program: a window that another program
// passed may not exist, and a window may be destroyed by someone else between two frames
// (drawing into it then fails before the program hears of it). The window notes it and
// closes.
bool gXErrorSeen = false;
// Xlib calls this when it reads an error from the server, which can be long after the request that
// failed, so code that needs the answer at once must call XSync first. The handler serves the
// whole process: the flag does not tell which window or connection failed.
int NoteXError(Display*, XErrorEvent*) {
  gXErrorSeen = true;
  return 0;
}

// A window's or visual's id as the X tools print it: "0x1e00007".
std::string WindowIdText(unsigned long aId) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lx", aId);
  return text;
}

// The connection GLXRendererName asked on, with the driver it loaded: kept open (closing it
// would unload the driver) until the next window takes it over as its own.
Display* gAskedDisplay = nullptr;

// A double-buffered RGBA 8 visual with depth 24 and stencil 8 for a window of the program's
// own: with aSamples above 1 one with that many samples per pixel (or the most up to that
// which the display offers) where there is one, otherwise one without.
XVisualInfo* ChooseVisual(Display* aDisplay, int aScreen, int aSamples) {
  // A request for 8 tries 8, 4 and 2; a request for 0 or 1 skips the loop. GLX takes GLX_SAMPLES
  // as a minimum, so the count really obtained is read back later with VisualSamples.
  for (int wanted = aSamples; wanted > 1; wanted /= 2) {
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              24,
                              GLX_STENCIL_SIZE,
                              8,
                              GLX_SAMPLE_BUFFERS,
                              1,
                              GLX_SAMPLES,
                              wanted,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(aDisplay, aScreen, attributes, &count);
    XVisualInfo* visual = nullptr;
    // A configuration without an X visual gives null here, so the search moves on to the next one.
    for (int i = 0; i < count && visual == nullptr; ++i) {
      visual = glXGetVisualFromFBConfig(aDisplay, configs[i]);
    }
    if (configs != nullptr) {
      XFree(configs);
    }
    if (visual != nullptr) {
      return visual;
    }
  }
  // In this older form of list GLX_RGBA and GLX_DOUBLEBUFFER stand alone, without the True that
  // the list above needs. A null result is left to the constructor, which raises the error.
  int attributes[] = {GLX_RGBA,
                      GLX_DOUBLEBUFFER,
                      GLX_RED_SIZE,
                      8,
                      GLX_GREEN_SIZE,
                      8,
                      GLX_BLUE_SIZE,
                      8,
                      GLX_DEPTH_SIZE,
                      24,
                      GLX_STENCIL_SIZE,
                      8,
                      None};
  return glXChooseVisual(aDisplay, aScreen, attributes);
}

// The samples per pixel of a visual's buffer; 0 when it is not multisampled.
int VisualSamples(Display* aDisplay, XVisualInfo* aVisual) {
  int buffers = 0;
  int samples = 0;
  // glXGetConfig returns 0 for success, so a display that does not know these attributes counts as
  // not multisampled.
  if (glXGetConfig(aDisplay, aVisual, GLX_SAMPLE_BUFFERS, &buffers) != 0 || buffers < 1 ||
      glXGetConfig(aDisplay, aVisual, GLX_SAMPLES, &samples) != 0) {
    return 0;
  }
  return samples > 1 ? samples : 0;
}

// Asks the server for the events of RandR that tell of a new size of the screen and, where it
// speaks RandR 1.2 or later, of monitors that change, are added or go; aEvents becomes their
// first event number. Leaves aEvents at -1 on a server without RandR.
void FollowScreenChanges(Display* aDisplay, int aScreen, int& aEvents) {
  int events = 0;
  int errors = 0;
  int major = 0;
  int minor = 0;
  if (!XRRQueryExtension(aDisplay, &events, &errors) ||
      XRRQueryVersion(aDisplay, &major, &minor) == 0) {
    return;
  }
  int mask = RRScreenChangeNotifyMask;
  if (major > 1 || minor >= 2) {
    mask |= RRCrtcChangeNotifyMask | RROutputChangeNotifyMask;
  }
  XRRSelectInput(aDisplay, RootWindow(aDisplay, aScreen), mask);
  aEvents = events;
}

}  // namespace

struct TGLXWindow::TState {
  Display* display = nullptr;
  Window window = 0;
  bool ownsWindow = false;
  GLXContext context = nullptr;
  Colormap colormap = 0;
  Atom deleteWindow = 0;
  bool destroyed = false;  // by someone else
  int width = 0;
  int height = 0;
  int samples = 0;
  bool fullScreen = false;
  // The first event number of RandR where the window follows the screen's changes; -1 where
  // it does not.
  int randrEvents = -1;
  // What the events told of the window: mapped (viewable), and wholly covered by others.
  bool mapped = false;
  bool fullyObscured = false;
  // The monitors' power, as last asked, and when.
  bool poweredDown = false;
  std::chrono::steady_clock::time_point powerAsked{};
};

TGLXWindow::TGLXWindow(TWindowKind aKind, unsigned long aForeignWindow, int aWidth, int aHeight,
                       const std::string& aTitle, int aSamples)
    : fState(std::make_unique<TState>()) {
  TState& s = *fState;
  s.display = std::exchange(gAskedDisplay, nullptr);
  if (s.display == nullptr) {
    s.display = XOpenDisplay(nullptr);
  }
  XSetErrorHandler(NoteXError);
  if (s.display == nullptr) {
    const std::string name = XDisplayName(nullptr);
    throw EWindowError(name.empty() ? "No X display is named: set DISPLAY, or use --render to "
                                      "draw into a file."
                                    : "Cannot open the X display \"" + name +
                                          "\": check DISPLAY, or use --render to draw into a "
                                          "file.");
  }
  // Without the extension every GLX call fails, some of them by crashing.
  const std::string display = DisplayString(s.display);
  int glxError = 0;
  int glxEvent = 0;
  if (!glXQueryExtension(s.display, &glxError, &glxEvent)) {
    XCloseDisplay(s.display);
    throw EWindowError("The X display \"" + display +
                       "\" has no OpenGL (its server lacks the GLX extension): start the X "
                       "server with GLX, or use --render to draw into a file.");
  }
  const int screen = DefaultScreen(s.display);
  XVisualInfo* visual = nullptr;
  Window target = 0;
  if (aKind == TWindowKind::wkRoot || aKind == TWindowKind::wkForeign) {
    target = aKind == TWindowKind::wkRoot ? RootWindow(s.display, screen) : aForeignWindow;
    XWindowAttributes attributes{};
    gXErrorSeen = false;
    XSetErrorHandler(NoteXError);
    const Status found = XGetWindowAttributes(s.display, target, &attributes);
    XSync(s.display, False);
    if (found == 0 || gXErrorSeen) {
      XCloseDisplay(s.display);
      throw EWindowError("There is no X window " + WindowIdText(target) + " on the display \"" +
                         display + "\": give the id of a window that is there (xwininfo shows " +
                         "it), or leave out --window-id and XSCREENSAVER_WINDOW.");
    }
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    visual = XGetVisualInfo(s.display, VisualIDMask, &wanted, &count);
    int usesGL = 0;
    if (visual != nullptr && (glXGetConfig(s.display, visual, GLX_USE_GL, &usesGL) != 0 ||
                              usesGL == 0 || attributes.c_class == InputOnly)) {
      XFree(visual);
      XCloseDisplay(s.display);
      throw EWindowError("The X window " + WindowIdText(target) +
                         " cannot show OpenGL (its visual " + WindowIdText(wanted.visualid) +
                         " has none): give a window made with an OpenGL visual, or run the "
                         "program in a window of its own.");
    }
    s.width = attributes.width;
    s.height = attributes.height;
    s.mapped = attributes.map_state == IsViewable;
    XSelectInput(s.display, target, StructureNotifyMask | PointerMotionMask | VisibilityChangeMask);
  } else {
    visual = ChooseVisual(s.display, screen, aSamples);
  }
  if (visual == nullptr) {
    XCloseDisplay(s.display);
    throw EWindowError("The X display \"" + display +
                       "\" offers no OpenGL visual of 24-bit colour with depth and stencil "
                       "buffers: run the X server at a depth of 24 bits, or use --render to "
                       "draw into a file.");
  }
  s.samples = VisualSamples(s.display, visual);
  s.context = glXCreateContext(s.display, visual, nullptr, True);
  if (s.context == nullptr) {
    XFree(visual);
    XCloseDisplay(s.display);
    throw EWindowError("No OpenGL context can be made on the X display \"" + display +
                       "\": check its OpenGL driver (glxinfo), or use --render to draw into a "
                       "file.");
  }
  posix::KeepGLDriversLoaded();
  if (target != 0) {
    s.window = target;
  } else {
    const Window root = RootWindow(s.display, screen);
    s.colormap = XCreateColormap(s.display, root, visual->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = s.colormap;
    attributes.background_pixel = BlackPixel(s.display, screen);
    attributes.event_mask =
        StructureNotifyMask | PointerMotionMask | KeyPressMask | VisibilityChangeMask;
    if (aKind == TWindowKind::wkFullScreen) {
      aWidth = DisplayWidth(s.display, screen);
      aHeight = DisplayHeight(s.display, screen);
    }
    s.window = XCreateWindow(s.display, root, 0, 0, static_cast<unsigned>(aWidth),
                             static_cast<unsigned>(aHeight), 0, visual->depth, InputOutput,
                             visual->visual, CWColormap | CWBackPixel | CWEventMask, &attributes);
    s.ownsWindow = true;
    s.width = aWidth;
    s.height = aHeight;
    XStoreName(s.display, s.window, aTitle.c_str());
    XClassHint hint{};
    std::string name = "quillmar-mobiles";
    std::string className = "QuillmarMobiles";
    hint.res_name = name.data();
    hint.res_class = className.data();
    XSetClassHint(s.display, s.window, &hint);
    s.deleteWindow = XInternAtom(s.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(s.display, s.window, &s.deleteWindow, 1);
    if (aKind == TWindowKind::wkFullScreen) {
      const Atom state = XInternAtom(s.display, "_NET_WM_STATE", False);
      const Atom fullScreen = XInternAtom(s.display, "_NET_WM_STATE_FULLSCREEN", False);
      XChangeProperty(s.display, s.window, state, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&fullScreen), 1);
    }
    XMapWindow(s.display, s.window);
  }
  XFree(visual);
  s.fullScreen = aKind == TWindowKind::wkFullScreen;
  if (aKind == TWindowKind::wkFullScreen || aKind == TWindowKind::wkRoot) {
    FollowScreenChanges(s.display, screen, s.randrEvents);
  }
  gXErrorSeen = false;
  const bool current = glXMakeCurrent(s.display, s.window, s.context) == True;
  XSync(s.display, False);
  if (!current || gXErrorSeen) {
    gXErrorSeen = false;
    const std::string problem =
        s.ownsWindow ? "OpenGL cannot draw into a window of the X display \"" + display +
                           "\" (its visuals do not work with its OpenGL driver): run the X "
                           "server at a depth of 24 bits, or use --render to draw into a file."
                     : "OpenGL cannot draw into the X window " + WindowIdText(s.window) +
                           ": give a window made with an OpenGL visual, or run the program in "
                           "a window of its own.";
    glXDestroyContext(s.display, s.context);
    if (s.ownsWindow) {
      XDestroyWindow(s.display, s.window);
      XFreeColormap(s.display, s.colormap);
    }
    XCloseDisplay(s.display);
    throw EWindowError(problem);
  }
}

// The context is released before it is destroyed, and the connection goes last because the other
// calls need it. A window already gone is not destroyed again; its colormap then ends with the
// connection.
TGLXWindow::~TGLXWindow() {
  TState& s = *fState;
  glXMakeCurrent(s.display, None, nullptr);
  glXDestroyContext(s.display, s.context);
  if (s.ownsWindow && !s.destroyed) {
    XDestroyWindow(s.display, s.window);
    XFreeColormap(s.display, s.colormap);
  }
  XCloseDisplay(s.display);
}

void TGLXWindow::MakeCurrent() {
  glXMakeCurrent(fState->display, fState->window, fState->context);
}

void TGLXWindow::SwapBuffers() {
  glXSwapBuffers(fState->display, fState->window);
}

int TGLXWindow::Samples() const {
  return fState->samples;
}

// Translating the window's own origin gives the right place even when a window manager has put a
// frame around it. A drawing area of 800 by 600 that begins at 100, 50 gives {100, 50, 800, 600};
// the size is the one last stored.
TScreenRect TGLXWindow::ScreenBounds() const {
  const TState& s = *fState;
  int left = 0;
  int top = 0;
  Window child = 0;
  XTranslateCoordinates(s.display, s.window, DefaultRootWindow(s.display), 0, 0, &left, &top,
                        &child);
  return {left, top, s.width, s.height};
}

int TGLXWindow::Width() const {
  return fState->width;
}

int TGLXWindow::Height() const {
  return fState->height;
}

std::string GLXRendererName() {
  // Remembered once a display answered (a name, or that its GLX cannot say); a display that
  // could not be reached is asked again next time, as a server that is starting or resetting
  // refuses connections for a moment.
  static std::optional<std::string> name;
  if (name) {
    return *name;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return std::string();
  }
  gAskedDisplay = display;
  name = std::string();
  const int screen = DefaultScreen(display);
  int glxError = 0;
  int glxEvent = 0;
  if (!glXQueryExtension(display, &glxError, &glxEvent) ||
      !ListsWord(glXQueryExtensionsString(display, screen), "GLX_MESA_query_renderer")) {
    return *name;
  }
  posix::KeepGLDriversLoaded();
  auto queryRendererString = reinterpret_cast<PFNGLXQUERYRENDERERSTRINGMESAPROC>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererStringMESA")));
  const char* answer = queryRendererString != nullptr
                           ? queryRendererString(display, screen, 0, GLX_RENDERER_DEVICE_ID_MESA)
                           : nullptr;
  if (answer != nullptr) {
    *name = answer;
  }
  return *name;
}

// The interval applies to the current context, so MakeCurrent must have been called on this
// thread.
void TGLXWindow::SetVSync(bool aOn) {
  using TSwapInterval = int (*)(unsigned int);
  auto swapInterval = reinterpret_cast<TSwapInterval>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
  if (swapInterval != nullptr) {
    swapInterval(aOn ? 1 : 0);
  }
}

bool TGLXWindow::PictureUnseen() {
  TState& s = *fState;
  if (!s.mapped || s.fullyObscured) {
    return true;
  }
  // The server tells of no change of the monitors' power: it is asked.
  const auto now = std::chrono::steady_clock::now();
  if (now - s.powerAsked >= std::chrono::milliseconds(500)) {
    s.powerAsked = now;
    s.poweredDown = MonitorsPoweredDown(s.display);
  }
  return s.poweredDown;
}

void TGLXWindow::WaitForEvents(int aMilliseconds) {
  TState& s = *fState;
  if (XPending(s.display) > 0) {
    return;
  }
  pollfd connection{ConnectionNumber(s.display), POLLIN, 0};
  poll(&connection, 1, aMilliseconds);
}

TWindowEvents TGLXWindow::PollEvents() {
  TState& s = *fState;
  TWindowEvents events;
  while (XPending(s.display) > 0) {
    XEvent event;
    XNextEvent(s.display, &event);
    switch (event.type) {
      case ConfigureNotify:
        if (event.xconfigure.window == s.window &&
            (event.xconfigure.width != s.width || event.xconfigure.height != s.height)) {
          s.width = event.xconfigure.width;
          s.height = event.xconfigure.height;
          events.resized = true;
        }
        break;
      case MapNotify:
        if (event.xmap.window == s.window) {
          s.mapped = true;
        }
        break;
      case UnmapNotify:
        if (event.xunmap.window == s.window) {
          s.mapped = false;
        }
        break;
      case VisibilityNotify:
        if (event.xvisibility.window == s.window) {
          s.fullyObscured = event.xvisibility.state == VisibilityFullyObscured;
        }
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == s.window) {
          s.destroyed = true;
          events.closed = true;
        }
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == s.deleteWindow) {
          events.closed = true;
        }
        break;
      case KeyPress: {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_Escape || key == XK_q) {
          events.closed = true;
        }
        break;
      }
      case MotionNotify:
        events.pointerMoved = true;
        events.pointerX = event.xmotion.x;
        events.pointerY = event.xmotion.y;
        break;
      default:
        if (s.randrEvents >= 0 && event.type == s.randrEvents + RRScreenChangeNotify) {
          // Keeps Xlib's idea of the screen's size up to date.
          XRRUpdateConfiguration(&event);
          events.screenChanged = true;
        } else if (s.randrEvents >= 0 && event.type == s.randrEvents + RRNotify) {
          events.screenChanged = true;
        }
        break;
    }
  }
  if (events.screenChanged && s.fullScreen && s.ownsWindow && !s.destroyed) {
    const int screen = DefaultScreen(s.display);
    const int width = DisplayWidth(s.display, screen);
    const int height = DisplayHeight(s.display, screen);
    if (width != s.width || height != s.height) {
      // The window's ConfigureNotify tells of the new size once the server (or the window
      // manager) has made it.
      XMoveResizeWindow(s.display, s.window, 0, 0, static_cast<unsigned>(width),
                        static_cast<unsigned>(height));
    }
  }
  if (gXErrorSeen) {
    // The window went away under the program (or drawing into it failed): it is closed.
    gXErrorSeen = false;
    s.destroyed = s.ownsWindow;
    events.closed = true;
  }
  events.width = s.width;
  events.height = s.height;
  return events;
}

}  // namespace qm::platform::x11
