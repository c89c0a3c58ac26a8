#pragma once

#include "platform/gl_surface.h"
#include "render/egl/offscreen_context.h"

namespace qm::render {

// An offscreen context as a viewer's surface: its buffer follows the viewer's size, and
// showing a frame leaves it in the buffer for ReadPixels.
class TOffscreenSurface final : public platform::TGLSurface {
 public:
  explicit TOffscreenSurface(TOffscreenContext& aContext) : fContext(&aContext) {}

  void MakeCurrent() override { fContext->MakeCurrent(); }
  void SwapBuffers() override {}
  void Resize(int aWidth, int aHeight) override {
    if (aWidth > 0 && aHeight > 0 &&
        (aWidth != fContext->Width() || aHeight != fContext->Height())) {
      fContext->Resize(aWidth, aHeight);
    }
  }

 private:
  TOffscreenContext* fContext;
};

}  // namespace qm::render
