#pragma once

#include <memory>
#include <string>

#include "platform/gl_surface.h"
#include "platform/monitors.h"

namespace qm::platform::x11 {

// Where the program draws on an X display.
enum class TWindowKind {
  wkWindow,      // a window of its own
  wkFullScreen,  // a window of its own covering the screen
  wkRoot,        // the root window (the desktop)
  wkForeign,     // a window that another program made and passes by its id
};

// What happened to the window since the last look.
struct TWindowEvents {
  bool closed = false;   // the user closed the window
  bool resized = false;  // width and height are the new size
  // The screen's size or its monitors changed (the full screen and the root window only): a
  // full-screen window has been asked to take the screen's new size, and the frames' places on
  // the monitors are to be found again.
  bool screenChanged = false;
  int width = 0;
  int height = 0;
  bool pointerMoved = false;
  int pointerX = 0;
  int pointerY = 0;
};

// The name of the OpenGL renderer of the X display's GLX (as glGetString(GL_RENDERER) gives
// it), asked with GLX_MESA_query_renderer without making a context; "" where there is no
// display or its GLX does not answer that. Asks once a display is reached (until then each
// call tries again); the connection it asks on stays open until the next window takes it
// over, so that the driver it loads is loaded once.
std::string GLXRendererName();

// A window with an OpenGL context (GLX, double-buffered, depth and stencil). Raises
// qm::Exception with a clear message when there is no display or no suitable visual. A window
// of its own may be multisampled; the root window and another program's window keep the
// visual they have.
class TGLXWindow : public TGLSurface {
 public:
  // aForeignWindow is the id for wkForeign; aWidth, aHeight the size of a window of its own;
  // aSamples above 1 asks a window of its own for that many samples per pixel, or the most up
  // to that which the display offers (none where it offers none).
  TGLXWindow(TWindowKind aKind, unsigned long aForeignWindow, int aWidth, int aHeight,
             const std::string& aTitle, int aSamples = 0);
  ~TGLXWindow() override;

  void MakeCurrent() override;
  void SwapBuffers() override;
  void Resize(int aWidth, int aHeight) override {}
  int Samples() const override;

  int Width() const;
  int Height() const;
  // The window's place on the screen: its left and top in the root window's pixels.
  TScreenRect ScreenBounds() const;
  // Asks for one buffer swap per screen refresh where the driver offers it.
  void SetVSync(bool aOn);
  // Takes every pending event; never waits. A full-screen window that hears of a new size of
  // the screen asks for it at once, so that it keeps covering the screen without a window
  // manager too.
  TWindowEvents PollEvents();
  // Whether nothing of the window can be seen, as far as the events taken so far and the
  // server tell: it is unmapped, fully covered by other windows, or the monitors are powered
  // down (asked of the server at most twice a second).
  bool PictureUnseen();
  // Waits until the server has an event for the window, a signal comes or aMilliseconds pass.
  void WaitForEvents(int aMilliseconds);

 private:
  struct TState;
  std::unique_ptr<TState> fState;
};

}  // namespace qm::platform::x11
