/*
 * Gets a desktop OpenGL context on an EGL pbuffer by trying a list of displays until one passes
 * each step from initialising to making current. The EGL handles live in TState, whose Open either
 * leaves a complete set or gives back what it took, so the constructor can try the next candidate
 * with the same object. Displays are counted process-wide under a mutex and terminated by their
 * last user. Resize swaps the surface beneath the same context; ReadPixels makes the context
 * current, copies the pixels out and turns them over.
 */
#include "render/egl/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "base/strings.h"
#include "platform/posix/gl_driver.h"

namespace qm::render {

namespace {

// eglGetError clears the error as it returns it, so callers fetch the code once, before any
// further EGL call.
std::string ErrorText(EGLint aError) {
  switch (aError) {
    case EGL_SUCCESS:
      return "no error reported";
    case EGL_NOT_INITIALIZED:
      return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS:
      return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC:
      return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE:
      return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG:
      return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT:
      return "EGL_BAD_CONTEXT";
    case EGL_BAD_CURRENT_SURFACE:
      return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY:
      return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH:
      return "EGL_BAD_MATCH";
    case EGL_BAD_NATIVE_PIXMAP:
      return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW:
      return "EGL_BAD_NATIVE_WINDOW";
    case EGL_BAD_PARAMETER:
      return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE:
      return "EGL_BAD_SURFACE";
    case EGL_CONTEXT_LOST:
      return "EGL_CONTEXT_LOST";
    default:
      break;
  }
  // Codes without a name above are shown in hexadecimal: 12345 gives "EGL error 0x3039". A 32-bit
  // code needs at most 21 characters with the terminator, so it fits.
  char text[32];
  std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(aError));
  return text;
}

// An EGL display is one per platform and device in a process, and eglTerminate ends every
// context on it: the displays this class initialised are counted and terminated with the last.
std::mutex gDisplayMutex;
// An entry exists only while its count is at least 1.
std::map<EGLDisplay, int> gDisplayUsers;

// A display not yet in the map starts at 0, so its first user makes it 1.
void AcquireDisplay(EGLDisplay aDisplay) {
  const std::lock_guard lock(gDisplayMutex);
  ++gDisplayUsers[aDisplay];
}

// With two contexts on one display the count goes 2, 1, 0, and only the second release terminates
// it. A display that was never counted is left alone.
void ReleaseDisplay(EGLDisplay aDisplay) {
  const std::lock_guard lock(gDisplayMutex);
  const auto it = gDisplayUsers.find(aDisplay);
  if (it != gDisplayUsers.end() && --it->second == 0) {
    gDisplayUsers.erase(it);
    eglTerminate(aDisplay);
  }
}

// The platform names are string literals, so the pointer outlives the candidate list.
struct TCandidate {
  const char* platform;
  EGLDisplay display;
};

// The displays to try, in order: Mesa's surfaceless platform, each device, the default one.
std::vector<TCandidate> CandidateDisplays() {
  // An entry may hold EGL_NO_DISPLAY when a platform refuses; Open reports that as a failure of
  // that candidate.
  std::vector<TCandidate> candidates;
  // Asked without a display, EGL names its client extensions, which tell what platforms can be
  // requested before any display is initialised.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // eglGetProcAddress may return a pointer for a function that is not supported, so the extension
  // is checked as well.
  if (getPlatformDisplay != nullptr && ListsWord(client, "EGL_MESA_platform_surfaceless")) {
    candidates.push_back({"surfaceless", getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                            EGL_DEFAULT_DISPLAY, nullptr)});
  }
  const auto queryDevices =
      reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  if (getPlatformDisplay != nullptr && queryDevices != nullptr &&
      ListsWord(client, "EGL_EXT_platform_device")) {
    // At most 8 devices are tried; count is the number actually written to the array.
    EGLDeviceEXT devices[8];
    EGLint count = 0;
    if (queryDevices(8, devices, &count) == EGL_TRUE) {
      for (EGLint i = 0; i < count; ++i) {
        candidates.push_back(
            {"device", getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr)});
      }
    }
  }
  // Added unconditionally, so the list is never empty.
  candidates.push_back({"default", eglGetDisplay(EGL_DEFAULT_DISPLAY)});
  return candidates;
}

// Pairs of attribute and value, ended by EGL_NONE. The sizes are minimums: a configuration with
// more bits also matches.
constexpr EGLint kConfigAttributes[] = {EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_ALPHA_SIZE,
                                        8,
                                        EGL_DEPTH_SIZE,
                                        24,
                                        EGL_STENCIL_SIZE,
                                        8,
                                        EGL_NONE};

void CheckSize(int aWidth, int aHeight) {
  if (aWidth <= 0 || aHeight <= 0) {
    throw EOffscreenContextError("An off-screen buffer of " + std::to_string(aWidth) + " x " +
                                 std::to_string(aHeight) + " pixels cannot be made.");
  }
}

}  // namespace

// A display other than EGL_NO_DISPLAY stands for one use counted in gDisplayUsers, which Release
// gives back.
struct TOffscreenContext::TState {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLConfig config = nullptr;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  std::vector<std::uint8_t> row;  // scratch for turning the rows over

  // Leaves the current surface member alone, so Resize can make the new buffer while the old one
  // is still in use.
  EGLSurface MakeSurface(int aWidth, int aHeight) const {
    const EGLint attributes[] = {EGL_WIDTH, aWidth, EGL_HEIGHT, aHeight, EGL_NONE};
    return eglCreatePbufferSurface(display, config, attributes);
  }

  // Frees what was made on the display and lets the display go.
  void Release() {
    // Nothing is held: the state was never opened or has been released already.
    if (display == EGL_NO_DISPLAY) {
      return;
    }
    // EGL only marks a context for destruction while it is current, so it is unbound first. The
    // query covers the calling thread, and another context current there stays bound.
    if (context != EGL_NO_CONTEXT && eglGetCurrentContext() == context) {
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (surface != EGL_NO_SURFACE) {
      eglDestroySurface(display, surface);
    }
    if (context != EGL_NO_CONTEXT) {
      eglDestroyContext(display, context);
    }
    // The display goes last because the destroy calls above need it initialised. The reset then
    // lets a second Release return at once and a new Open start from empty handles.
    ReleaseDisplay(display);
    *this = TState{};
  }

  // Tries to make a context on aDisplay; on failure, says what failed and keeps nothing.
  bool Open(EGLDisplay aDisplay, int aWidth, int aHeight, std::string& aFailure) {
    // The error is read before Release, whose own EGL calls would replace it.
    const auto fail = [this, &aFailure](const char* aStep) {
      aFailure = std::string(aStep) + " failed (" + ErrorText(eglGetError()) + ")";
      Release();
      return false;
    };
    // Up to eglInitialize nothing has been counted or stored, so these failures return without
    // Release.
    if (aDisplay == EGL_NO_DISPLAY) {
      aFailure = "no display (" + ErrorText(eglGetError()) + ")";
      return false;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(aDisplay, &major, &minor) != EGL_TRUE) {
      aFailure = "eglInitialize failed (" + ErrorText(eglGetError()) + ")";
      return false;
    }
    // From here on the display is counted, and each failure has to pass through Release.
    display = aDisplay;
    AcquireDisplay(display);
    platform::posix::KeepGLDriversLoaded();
    // The chosen API decides what eglCreateContext makes; EGL's default is OpenGL ES.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
      return fail("eglBindAPI(EGL_OPENGL_API)");
    }
    EGLint count = 0;
    if (eglChooseConfig(display, kConfigAttributes, &config, 1, &count) != EGL_TRUE) {
      return fail("eglChooseConfig");
    }
    // Finding no match is a success with count 0 for EGL, so there is no error code to report.
    if (count < 1) {
      aFailure = "no configuration with an RGBA 8, depth 24, stencil 8 pbuffer for OpenGL";
      Release();
      return false;
    }
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
      return fail("eglCreateContext");
    }
    surface = MakeSurface(aWidth, aHeight);
    if (surface == EGL_NO_SURFACE) {
      return fail("eglCreatePbufferSurface");
    }
    if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
      return fail("eglMakeCurrent");
    }
    return true;
  }
};

// The destructor does not run when this throws; that leaks nothing, as each failed Open has
// already released its handles. The message joins the attempts, as in "surfaceless: no display
// (...); default: eglInitialize failed (...)".
TOffscreenContext::TOffscreenContext(int aWidth, int aHeight) : fState(std::make_unique<TState>()) {
  CheckSize(aWidth, aHeight);
  std::string failures;
  for (const TCandidate& candidate : CandidateDisplays()) {
    std::string failure;
    if (fState->Open(candidate.display, aWidth, aHeight, failure)) {
      fWidth = aWidth;
      fHeight = aHeight;
      fPlatform = candidate.platform;
      return;
    }
    failures += std::string(failures.empty() ? "" : "; ") + candidate.platform + ": " + failure;
  }
  throw EOffscreenContextError("No off-screen OpenGL context can be made with EGL (" + failures +
                               ").");
}

// TState has no destructor of its own, so the handles must be released here.
TOffscreenContext::~TOffscreenContext() {
  fState->Release();
}

// Answers for whichever context is current on the calling thread; with none current, glGetString
// gives null and the result is empty.
std::string TOffscreenContext::Renderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr ? name : std::string();
}

void TOffscreenContext::MakeCurrent() {
  // The client API is chosen per thread: this thread may not have chosen desktop OpenGL yet.
  eglBindAPI(EGL_OPENGL_API);
  if (eglMakeCurrent(fState->display, fState->surface, fState->surface, fState->context) !=
      EGL_TRUE) {
    throw EOffscreenContextError("The off-screen OpenGL context cannot be made current (" +
                                 ErrorText(eglGetError()) + ").");
  }
}

// The new buffer is made and bound before the old one is destroyed, so when either step fails the
// old surface and size remain in place.
void TOffscreenContext::Resize(int aWidth, int aHeight) {
  CheckSize(aWidth, aHeight);
  const EGLSurface surface = fState->MakeSurface(aWidth, aHeight);
  if (surface == EGL_NO_SURFACE) {
    throw EOffscreenContextError("An off-screen buffer of " + std::to_string(aWidth) + " x " +
                                 std::to_string(aHeight) + " pixels cannot be made (" +
                                 ErrorText(eglGetError()) + ").");
  }
  if (eglMakeCurrent(fState->display, surface, surface, fState->context) != EGL_TRUE) {
    // Read before eglDestroySurface, which would overwrite the error.
    const std::string reason = ErrorText(eglGetError());
    eglDestroySurface(fState->display, surface);
    throw EOffscreenContextError("The resized off-screen buffer cannot be made current (" + reason +
                                 ").");
  }
  // The old surface is no longer current here, so it can be freed at once.
  eglDestroySurface(fState->display, fState->surface);
  fState->surface = surface;
  fWidth = aWidth;
  fHeight = aHeight;
}

TImage TOffscreenContext::ReadPixels() {
  TImage image;
  ReadPixels(image);
  return image;
}

void TOffscreenContext::ReadPixels(TImage& aImage) {
  MakeCurrent();
  const size_t stride = static_cast<size_t>(fWidth) * 4;
  aImage.Width = fWidth;
  aImage.Height = fHeight;
  aImage.Bytes.resize(stride * static_cast<size_t>(fHeight));
  // Rows must be packed to match stride. With an alignment of 8, a row 3 pixels wide would take 16
  // bytes instead of 12 and overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, fWidth, fHeight, GL_RGBA, GL_UNSIGNED_BYTE, aImage.Bytes.data());
  // OpenGL gives the bottom row first.
  fState->row.resize(stride);
  std::uint8_t* bytes = aImage.Bytes.data();
  // Swaps rows from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays.
  for (int top = 0, bottom = fHeight - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* upper = bytes + static_cast<size_t>(top) * stride;
    std::uint8_t* lower = bytes + static_cast<size_t>(bottom) * stride;
    std::copy(upper, upper + stride, fState->row.begin());
    std::copy(lower, lower + stride, upper);
    std::copy(fState->row.begin(), fState->row.end(), lower);
  }
}

}  // namespace qm::render
