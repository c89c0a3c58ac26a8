#pragma once

#include <memory>
#include <string>

#include "platform/gl_surface.h"

struct HWND__;

namespace qm::platform::win32 {

// A window with an OpenGL context (WGL, double-buffered, depth 24, stencil 8): a top-level
// window of its own, or a child of a window that another program passes. Raises
// qm::Exception with the system's reason when the window, its pixel format or the context
// cannot be made.
class TWGLWindow : public TGLSurface {
 public:
  TWGLWindow(HWND__* aParent, int aWidth, int aHeight, const std::string& aTitle);
  ~TWGLWindow() override;

  HWND__* Handle() const;
  void MakeCurrent() override;
  void SwapBuffers() override;
  void Resize(int aWidth, int aHeight) override;

 private:
  struct TState;
  std::unique_ptr<TState> fState;
};

}  // namespace qm::platform::win32
