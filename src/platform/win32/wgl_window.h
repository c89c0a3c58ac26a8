#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gl_surface.h"

struct HWND__;

namespace qm::platform::win32 {

// A window with an OpenGL context (WGL, double-buffered, depth 24, stencil 8): a top-level
// window of its own, or a child of another window (a form's, or one that another program
// passes). A child passes the keys it is sent on to its parent, which handles them. Raises
// qm::Exception with the system's reason when the window, its pixel format or the context
// cannot be made.
//
// With aSamples above 1 the window asks for a multisampled pixel format of that many samples
// per pixel, or the most below that which the driver offers (WGL_ARB_pixel_format and
// WGL_ARB_multisample); where there is none, it takes the ordinary one. A child window whose
// picture is copied through GDI (under Wine) stays single-sampled.
// The name of the system's OpenGL renderer (GL_RENDERER) for a window of the ordinary pixel
// format; "" when no such context can be made. Asked of a window made for it, once per process.
std::string OpenGLRendererName();

class TWGLWindow : public TGLSurface {
 public:
  TWGLWindow(HWND__* aParent, int aWidth, int aHeight, const std::string& aTitle, int aSamples = 0);
  ~TWGLWindow() override;

  HWND__* Handle() const;
  void MakeCurrent() override;
  void SwapBuffers() override;
  void Resize(int aWidth, int aHeight) override;
  void Place(int aLeft, int aTop, int aWidth, int aHeight) override;
  int Samples() const override;
  // Swaps wait for the display's vertical retrace (or not), through WGL_EXT_swap_control
  // where the driver offers it; elsewhere nothing changes.
  void SetVSync(bool aOn);

  // The pointer moved over the window, to (x, y) in its client area.
  std::function<void(int aX, int aY)> OnMouseMove;

 private:
  struct TState;
  std::unique_ptr<TState> fState;
};

}  // namespace qm::platform::win32
