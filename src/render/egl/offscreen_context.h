#pragma once

#include <memory>
#include <string>

#include "base/exception.h"
#include "render/image.h"

namespace qm::render {

// No window-less OpenGL context could be made, or a request to it failed.
class EOffscreenContextError : public Exception {
 public:
  explicit EOffscreenContextError(const std::string& aMessage)
      : Exception("EOffscreenContextError", aMessage) {}
};

// A desktop OpenGL context without a window, drawing into an off-screen buffer of a given
// size with RGBA 8, depth 24 and stencil 8, through EGL. It needs no display server: it takes
// the first EGL display that offers such a buffer among Mesa's surfaceless platform, the
// device platform and the default display.
class TOffscreenContext {
 public:
  // Makes the context and its buffer and makes them current. Raises EOffscreenContextError,
  // naming each display tried and what failed on it, when no context can be made.
  TOffscreenContext(int aWidth, int aHeight);
  ~TOffscreenContext();
  TOffscreenContext(const TOffscreenContext&) = delete;
  TOffscreenContext& operator=(const TOffscreenContext&) = delete;

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  // The EGL platform in use: "surfaceless", "device" or "default".
  const std::string& Platform() const { return fPlatform; }
  // The OpenGL renderer's name, as the driver gives it.
  std::string Renderer() const;

  void MakeCurrent();
  // Gives the context a buffer of the new size (its content is lost) and makes it current.
  void Resize(int aWidth, int aHeight);
  // What has been drawn, top row first; the second form reuses aImage's bytes.
  TImage ReadPixels();
  void ReadPixels(TImage& aImage);

 private:
  struct TState;
  std::unique_ptr<TState> fState;
  int fWidth = 0;
  int fHeight = 0;
  std::string fPlatform;
};

}  // namespace qm::render
