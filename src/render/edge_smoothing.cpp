/*
 * Smooths the edges of a frame by multisampling, with the surface's own samples where it has them
 * and otherwise through a multisampled framebuffer. Begin chooses the way and binds the target,
 * the caller draws, and End copies a buffered frame to the surface. The buffer is made at first
 * need, kept between frames and remade when the frame's size changes. These calls need the same
 * OpenGL context to be current, and Forget drops the state tied to it.
 */
#include "render/edge_smoothing.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <string>

#include "base/strings.h"
#include "platform/gl_procedure.h"

namespace qm::render {

namespace {

// Stores the pointer even when it is null, so a caller must act on the result before using the
// function.
template <typename T>
bool Load(T& aFunction, const char* aName) {
  aFunction = reinterpret_cast<T>(platform::GLProcedure(aName));
  return aFunction != nullptr;
}

// Whether the current context has framebuffer objects with multisampled renderbuffers.
bool HasFramebufferObjects() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Version 3.0 or later is enough by itself, as framebuffer objects are core there; "2.1" passes
  // only if the extension is listed. Testing the version first also suits core contexts, where
  // this way of reading the extensions gives null.
  return (version != nullptr && version[0] >= '3' && version[0] <= '9' && version[1] == '.') ||
         ListsWord(extensions, "GL_ARB_framebuffer_object");
}

}  // namespace

bool TEdgeSmoothing::IsSoftwareRenderer(std::string_view aRenderer) {
  static constexpr std::string_view kSoftware[] = {
      "LLVMPIPE",   "SOFTPIPE",    "SOFTWARE RASTERIZER",
      "SWRAST",     "GDI GENERIC", "MICROSOFT BASIC RENDER",
      "SWIFTSHADER"};
  const std::string renderer = UpperCase(std::string(aRenderer));
  // The names are in capitals because the renderer is upper-cased first, and each may stand
  // anywhere in it: "llvmpipe (256 bits)" matches "LLVMPIPE". An empty name matches none and
  // counts as hardware.
  for (const std::string_view name : kSoftware) {
    if (renderer.find(name) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The multisampled framebuffer: colour and depth with stencil, as large as the frame.
struct TEdgeSmoothing::TBuffer {
  // These entry points are looked up at run time in the current context. They may be called only
  // while usable is true, because LoadFunctions stops at the first one missing and leaves the rest
  // null.
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

  bool looked = false;  // whether the driver was asked
  bool usable = false;  // framebuffer objects are there and the buffer could be made
  GLuint framebuffer = 0;
  GLuint renderbuffers[2] = {0, 0};  // colour, depth and stencil
  int width = 0;
  int height = 0;
  int samples = 0;

  bool LoadFunctions() {
    return HasFramebufferObjects() && Load(genFramebuffers, "glGenFramebuffers") &&
           Load(deleteFramebuffers, "glDeleteFramebuffers") &&
           Load(bindFramebuffer, "glBindFramebuffer") &&
           Load(checkFramebufferStatus, "glCheckFramebufferStatus") &&
           Load(genRenderbuffers, "glGenRenderbuffers") &&
           Load(deleteRenderbuffers, "glDeleteRenderbuffers") &&
           Load(bindRenderbuffer, "glBindRenderbuffer") &&
           Load(renderbufferStorageMultisample, "glRenderbufferStorageMultisample") &&
           Load(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Load(blitFramebuffer, "glBlitFramebuffer");
  }

  // Makes the buffer for the frame's size; false when the driver cannot.
  bool Make(int aWidth, int aHeight) {
    // Frees the buffer of the previous size, so a resize does not leave its objects behind.
    Delete();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A driver limit below kMaxSamples wins. With fewer than 2 samples there is nothing to smooth,
    // so no objects are made.
    samples = std::min(kMaxSamples, static_cast<int>(most));
    if (samples < 2) {
      return false;
    }
    // The resolve copies colour between buffers of one format: alpha only where the surface
    // has it.
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    // An error left by earlier drawing is not this buffer's (a context keeps a few at most).
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    genFramebuffers(1, &framebuffer);
    genRenderbuffers(2, renderbuffers);
    bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    // Both renderbuffers need the same sample count, or the framebuffer is not complete.
    renderbufferStorageMultisample(GL_RENDERBUFFER, samples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8,
                                   aWidth, aHeight);
    bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    renderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, aWidth, aHeight);
    bindRenderbuffer(GL_RENDERBUFFER, 0);
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            renderbuffers[0]);
    framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            renderbuffers[1]);
    const bool complete = checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    // Storage that could not be allocated shows up as a GL error, so completeness alone is not
    // enough. The surface is bound again before this test, so a failure leaves drawing directed
    // there.
    if (!complete || glGetError() != GL_NO_ERROR) {
      Delete();
      return false;
    }
    width = aWidth;
    height = aHeight;
    return true;
  }

  // Can be called with no buffer, when it merely resets the fields. The zeroed framebuffer name is
  // what makes Bind build a new one.
  void Delete() {
    if (framebuffer != 0) {
      deleteFramebuffers(1, &framebuffer);
      deleteRenderbuffers(2, renderbuffers);
    }
    framebuffer = 0;
    renderbuffers[0] = renderbuffers[1] = 0;
    width = height = 0;
  }

  // Binds the buffer for a frame of that size; false when there is none.
  bool Bind(int aWidth, int aHeight) {
    if (!looked) {
      looked = true;
      usable = LoadFunctions();
    }
    // A frame of the same size reuses the buffer; going from 800 by 600 to 1024 by 768 remakes it.
    // A failure clears usable for good, so the driver is not asked again on each frame until
    // Forget.
    if (usable && (framebuffer == 0 || aWidth != width || aHeight != height)) {
      usable = Make(aWidth, aHeight);
    }
    if (!usable) {
      return false;
    }
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return true;
  }

  // The buffer begins at 0, 0 but the frame may lie elsewhere on the surface: 800 by 600 at 100,
  // 50 fills 100 to 900 and 50 to 650. Both rectangles keep one size, because a multisampled blit
  // cannot scale. The surface stays bound afterwards.
  void Resolve(int aLeft, int aBottom) {
    bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    blitFramebuffer(0, 0, width, height, aLeft, aBottom, aLeft + width, aBottom + height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

TEdgeSmoothing::TEdgeSmoothing() : fBuffer(std::make_unique<TBuffer>()) {}

// Defined here because unique_ptr needs the complete TBuffer to delete it.
TEdgeSmoothing::~TEdgeSmoothing() = default;

void TEdgeSmoothing::Begin(bool aSmooth, int aSurfaceSamples, int aWidth, int aHeight) {
  // Starts from unsmoothed drawing, so if the buffer cannot be had the frame goes straight to the
  // surface with a sample count of 1.
  fBuffered = false;
  fSamples = 1;
  if (aSurfaceSamples > 1) {
    // The surface's own samples: multisampling on or off decides.
    if (aSmooth) {
      glEnable(GL_MULTISAMPLE);
      fSamples = aSurfaceSamples;
    } else {
      glDisable(GL_MULTISAMPLE);
    }
    return;
  }
  // Bind comes last in the test, so the driver is not asked while smoothing is off or the frame is
  // empty.
  if (aSmooth && aWidth > 0 && aHeight > 0 && fBuffer->Bind(aWidth, aHeight)) {
    glEnable(GL_MULTISAMPLE);
    fBuffered = true;
    fSamples = fBuffer->samples;
  }
}

// Does nothing when Begin used the surface directly, and a second call copies nothing because the
// flag is cleared.
void TEdgeSmoothing::End(int aLeft, int aBottom) {
  if (fBuffered) {
    fBuffer->Resolve(aLeft, aBottom);
    fBuffered = false;
  }
}

// Makes no GL call, so it also works once the context is gone. The new TBuffer starts with looked
// false, and the next smoothed frame that needs a buffer loads the functions again.
void TEdgeSmoothing::Forget() {
  fBuffer = std::make_unique<TBuffer>();
  fBuffered = false;
}

}  // namespace qm::render
