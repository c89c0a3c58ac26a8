#pragma once

namespace qm::platform {

// Where a viewer draws: a window's OpenGL context or an offscreen one.
class TGLSurface {
 public:
  virtual ~TGLSurface() = default;
  virtual void MakeCurrent() = 0;
  // Shows what was drawn (a window swaps its buffers; offscreen nothing happens).
  virtual void SwapBuffers() = 0;
  // The drawing buffer follows the viewer's size.
  virtual void Resize(int aWidth, int aHeight) = 0;
  // The samples per pixel of the surface's own buffer; 0 when it is not multisampled.
  virtual int Samples() const { return 0; }
  // The viewer's place in its form's client area; a window that is a child of the form moves
  // there, other surfaces only follow the size.
  virtual void Place(int aLeft, int aTop, int aWidth, int aHeight) {
    (void)aLeft;
    (void)aTop;
    Resize(aWidth, aHeight);
  }
};

}  // namespace qm::platform
