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
  // Where a viewer's picture of aWidth x aHeight lies in the drawing buffer: its lower left
  // corner, in the buffer's pixels from its lower left corner. A surface of its own gives the
  // whole buffer; a part of a window shared by several viewers gives its own place.
  struct TOrigin {
    int left = 0;
    int bottom = 0;
  };
  virtual TOrigin Origin(int aWidth, int aHeight) const {
    (void)aWidth;
    (void)aHeight;
    return {};
  }
  // The viewer's place in its form's client area; a window that is a child of the form moves
  // there, other surfaces only follow the size.
  virtual void Place(int aLeft, int aTop, int aWidth, int aHeight) {
    (void)aLeft;
    (void)aTop;
    Resize(aWidth, aHeight);
  }
};

}  // namespace qm::platform
