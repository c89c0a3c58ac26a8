#pragma once

#include <memory>
#include <string_view>

namespace qm::render {

// Smooth edges for the frames drawn into the current context: multisampling in the surface's
// own samples where it has them, otherwise in a multisampled off-screen buffer (framebuffer
// objects, OpenGL 3.0 or ARB_framebuffer_object) that each frame is drawn into and resolved
// from into the surface's buffer. Without either, frames are drawn as they would be without
// smoothing; nothing fails.
//
// Begin and End enclose the drawing of one frame, with the surface's context current. The
// off-screen buffer belongs to the context it was made in.
class TEdgeSmoothing {
 public:
  // The most samples a pixel gets.
  static constexpr int kMaxSamples = 4;
  // The samples per pixel a new surface asks for: smoothed frames go to the surface's own
  // samples where it can have them.
  static constexpr int SamplesToAsk(bool aSmooth) { return aSmooth ? kMaxSamples : 0; }
  // Whether an OpenGL driver, by the renderer's name it gives (GL_RENDERER), draws on the
  // processor: Mesa's llvmpipe, softpipe and swrast, Windows' own OpenGL 1.1, SwiftShader.
  static bool IsSoftwareRenderer(std::string_view aRenderer);
  // Whether edges are smooth where nothing says otherwise: on a graphics card they cost
  // almost nothing; a software driver draws a multisampled frame at two to three times the
  // cost, so there they are off. An unknown renderer ("") counts as a graphics card.
  static bool SmoothByDefault(std::string_view aRenderer) { return !IsSoftwareRenderer(aRenderer); }

  TEdgeSmoothing();
  ~TEdgeSmoothing();
  TEdgeSmoothing(const TEdgeSmoothing&) = delete;
  TEdgeSmoothing& operator=(const TEdgeSmoothing&) = delete;

  // Starts a frame of aWidth x aHeight pixels on a surface with aSurfaceSamples samples per
  // pixel (0 or 1: none of its own), smoothed or not. Binds the off-screen buffer when the
  // frame goes there.
  void Begin(bool aSmooth, int aSurfaceSamples, int aWidth, int aHeight);
  // Ends the frame: what went into the off-screen buffer is resolved into the surface's
  // buffer, with its lower left corner at (aLeft, aBottom), and that buffer is bound again.
  void End(int aLeft = 0, int aBottom = 0);
  // The samples per pixel of the last frame (1 when it was not multisampled).
  int Samples() const { return fSamples; }
  // Whether the frame begun goes into the off-screen buffer, from its lower left corner.
  bool Buffered() const { return fBuffered; }
  // Drops the off-screen buffer without deleting it, for when its context has gone.
  void Forget();

 private:
  struct TBuffer;
  std::unique_ptr<TBuffer> fBuffer;
  bool fBuffered = false;
  int fSamples = 1;
};

}  // namespace qm::render
