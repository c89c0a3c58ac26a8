// The Linux program: shows the mobile in a window of its own, full screen, on the desktop or
// inside a window that another program passes (as screensaver hosts do), or draws one frame
// into a PNG file without any display.

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/exception.h"
#include "base/random.h"
#include "data/data_module.h"
#include "data/setting_binding.h"
#include "designs/design_error.h"
#include "designs/design_reader.h"
#include "designs/design_writer.h"
#include "platform/file_system.h"
#include "platform/fixed_display_settings.h"
#include "platform/monitors.h"
#include "platform/posix/registry_store.h"
#include "platform/x11/display_settings.h"
#include "platform/x11/glx_window.h"
#include "registry/registry.h"
#include "render/edge_smoothing.h"
#include "render/egl/offscreen_context.h"
#include "render/egl/offscreen_surface.h"
#include "render/frame_rate_overlay.h"
#include "render/image.h"
#include "scene/mobile_frame.h"
#include "shell/linux/background_check.h"
#include "shell/linux/design_check.h"
#include "shell/linux/settings_options.h"
#include "shell/saver_rules.h"

namespace {

using namespace qm;

constexpr const char* kUsageHead =
    "Usage: quillmar-mobiles [options]\n"
    "\n"
    "Shows a hanging mobile that moves in a generated wind.\n"
    "\n"
    "Where it is shown (a window of its own by default):\n"
    "  --window              a window of its own, even where XSCREENSAVER_WINDOW is set\n"
    "  --fullscreen          a window that covers the screen\n"
    "  --root                the desktop's root window\n"
    "  --window-id ID        a window another program made, its id in decimal or 0x hex\n"
    "                        (also taken from XSCREENSAVER_WINDOW)\n"
    "  --display D           the X display to show on (default: $DISPLAY)\n"
    "  --render FILE.png     no display: step the scene and write one frame to FILE.png\n"
    "  --size WxH            the size of the window or the picture (default 960x720)\n"
    "  --seconds S           with --render: simulated seconds before the picture\n"
    "                        (default 10)\n"
    "\n"
    "How it runs:\n"
    "  --delay MICROSECONDS  the pause after each frame (default 20000)\n"
    "  --fps                 show the frame rate and a frame's time in a corner; with\n"
    "                        --render, those of drawing the picture\n"
    "  --seed N              the wind's random numbers start from N (default: the clock)\n"
    "  --design FILE.mobile  show the mobile of that design file instead of a model\n"
    "  --print-design        write the design of what would be shown (a generated mobile,\n"
    "                        a design or --design FILE) to standard output\n"
    "  --defaults            every setting at its default unless its option below gives\n"
    "                        it, whatever the settings file holds (the XScreenSaver page\n"
    "                        passes it, so that the saver shows what the page shows)\n"
    "  --help                this text\n"
    "\n"
    "As screensaver hosts start their hacks, -root, -window, -window-id ID, -fps,\n"
    "-delay N and -display D are the same as the forms with two dashes.\n"
    "\n"
    "What is shown: the settings stored in the user's settings file,\n"
    "~/.config/quillmar-mobiles/settings.reg (under $XDG_CONFIG_HOME when that is set),\n"
    "each changed for this run by its option:\n";

constexpr const char* kUsageTail =
    "  --save                store the settings of this run (the stored ones with the\n"
    "                        options above) in the user's settings file, then end\n"
    "\n"
    "The designs are the files NAME.mobile of the data directory's Mobiles/Designs and\n"
    "of the user's designs folder, ~/.local/share/quillmar-mobiles/designs (under\n"
    "$XDG_DATA_HOME when that is set); the user's hides the data directory's design of\n"
    "the same name. The generated mobile of seed 0 is a new one each day.\n"
    "\n"
    "Settings marked \"Windows only\" are kept in the file for the Windows saver and do\n"
    "nothing here.\n"
    "\n"
    "Close the window, press Escape or q, or send SIGTERM or SIGINT to end it. The data\n"
    "directory and the physics library are named by quillmar-mobiles.reg beside the program.\n";

std::string Usage() {
  return kUsageHead + shell::SettingsOptionsUsage() + kUsageTail;
}

// The longest pause after a frame that --delay takes, in microseconds.
constexpr long kMaxDelay = 10000000;

// The longest wait while nothing of the picture can be seen, in milliseconds: the monitors'
// power is asked again after it.
constexpr int kUnseenWaitMilliseconds = 500;

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) {
  gStop = 1;
}

// SIGTERM and SIGINT end the program where they find it while it starts (reading the data,
// making the window), as is their default, whatever the program that started it left them
// at: a call that waits (a display that does not answer) is not left to go on waiting. From
// the first frame on, StopOnSignals makes them end the frames' loop, which ends the program
// cleanly.
void EndOnSignals() {
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

void StopOnSignals() {
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
}

[[noreturn]] void Fail(const std::string& aMessage, int aStatus = 1) {
  std::fprintf(stderr, "quillmar-mobiles: %s\n", aMessage.c_str());
  std::exit(aStatus);
}

// The folder of the running program, with a trailing "/".
std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    return "./";
  }
  const std::string name(path, static_cast<size_t>(length));
  return name.substr(0, name.rfind('/') + 1);
}

// The options that screensaver hosts pass to their hacks in the X Toolkit's form, with one
// dash: the same as their forms with two.
constexpr const char* kHostOptions[] = {"-root", "-window", "-window-id",
                                        "-fps",  "-delay",  "-display"};

std::string LongForm(const std::string& aOption) {
  for (const char* option : kHostOptions) {
    if (aOption == option) {
      return "-" + aOption;
    }
  }
  return aOption;
}

// The user's own data folder: $XDG_DATA_HOME/quillmar-mobiles/, or
// ~/.local/share/quillmar-mobiles/ without it; "" without either variable.
std::string UserDataFolder() {
  const std::string data = platform::UserAppDataFolder();
  return data.empty() ? "" : data + "quillmar-mobiles/";
}

struct TOptions {
  platform::x11::TWindowKind kind = platform::x11::TWindowKind::wkWindow;
  unsigned long windowId = 0;
  std::string renderFile;
  int width = 960;
  int height = 720;
  double seconds = 10;
  // The settings given for this run, in the order given.
  std::vector<shell::TSettingOption> settings;
  bool save = false;
  // The pause after each frame of a window.
  long delayMicroseconds = shell::kDefaultDelayMicroseconds;
  bool showFrameRate = false;
  bool seeded = false;
  std::uint32_t seed = 0;
  // The X display of --display; empty for $DISPLAY.
  std::string display;
  // --defaults: every setting at its default unless an option gives it.
  bool defaults = false;
  // --design: the design file to show; --print-design: write it out and end.
  std::string designFile;
  bool printDesign = false;
};

unsigned long ParseNumber(const std::string& aText, const char* aWhat) {
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(aText.c_str(), &end, 0);
  if (aText.empty() || *end != '\0' || errno != 0) {
    Fail(std::string(aWhat) + " takes a number, not \"" + aText + "\"", 2);
  }
  return value;
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  if (const char* host = std::getenv("XSCREENSAVER_WINDOW"); host != nullptr && *host != '\0') {
    options.kind = platform::x11::TWindowKind::wkForeign;
    options.windowId = ParseNumber(host, "XSCREENSAVER_WINDOW");
  }
  for (int i = 1; i < argc; ++i) {
    const std::string given = argv[i];
    const std::string option = LongForm(given);
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Fail(given + " needs a value\n\n" + Usage(), 2);
      }
      return argv[++i];
    };
    if (option == "--window") {
      options.kind = platform::x11::TWindowKind::wkWindow;
    } else if (option == "--display") {
      options.display = value();
    } else if (option == "--fullscreen") {
      options.kind = platform::x11::TWindowKind::wkFullScreen;
    } else if (option == "--root") {
      // A saver host that names its own window in XSCREENSAVER_WINDOW also passes --root:
      // the program then draws into the host's window.
      if (options.kind != platform::x11::TWindowKind::wkForeign) {
        options.kind = platform::x11::TWindowKind::wkRoot;
      }
    } else if (option == "--window-id") {
      options.kind = platform::x11::TWindowKind::wkForeign;
      options.windowId = ParseNumber(value(), given.c_str());
    } else if (option == "--render") {
      options.renderFile = value();
    } else if (option == "--size") {
      const std::string size = value();
      int w = 0;
      int h = 0;
      char rest = 0;
      if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 16 || h < 16 ||
          w > 8192 || h > 8192) {
        Fail("--size takes WIDTHxHEIGHT from 16x16 to 8192x8192, not \"" + size + "\"", 2);
      }
      options.width = w;
      options.height = h;
    } else if (option == "--seconds") {
      const std::string text = value();
      char* end = nullptr;
      options.seconds = std::strtod(text.c_str(), &end);
      if (text.empty() || *end != '\0' || !(options.seconds >= 0 && options.seconds <= 3600)) {
        Fail("--seconds takes a number of seconds from 0 to 3600, not \"" + text + "\"", 2);
      }
    } else if (option == "--delay") {
      const std::string text = value();
      char* end = nullptr;
      errno = 0;
      const long delay = std::strtol(text.c_str(), &end, 10);
      // Up to ten seconds: a longer pause would leave the window without an answer.
      if (text.empty() || *end != '\0' || errno != 0 || delay < 0 || delay > kMaxDelay) {
        Fail(given + " takes a number of microseconds from 0 to " + std::to_string(kMaxDelay) +
                 ", not \"" + text + "\"",
             2);
      }
      options.delayMicroseconds = delay;
    } else if (option == "--fps") {
      options.showFrameRate = true;
    } else if (option == "--save") {
      options.save = true;
    } else if (option == "--defaults") {
      options.defaults = true;
    } else if (option == "--seed") {
      options.seeded = true;
      options.seed = static_cast<std::uint32_t>(ParseNumber(value(), "--seed"));
    } else if (option == "--design") {
      options.designFile = value();
    } else if (option == "--print-design") {
      options.printDesign = true;
    } else if (option == "--help" || option == "-h") {
      std::fputs(Usage().c_str(), stdout);
      std::exit(0);
    } else if (const settings::TSettingRow* row = shell::FindSettingOption(option)) {
      try {
        if (shell::IsModelOption(*row)) {
          for (shell::TSettingOption& setting : shell::ParseModelOption(given, value())) {
            options.settings.push_back(std::move(setting));
          }
        } else {
          options.settings.push_back({row, shell::ParseSettingOption(*row, option, value())});
        }
      } catch (const shell::EOptionError& e) {
        Fail(e.Message(), 2);
      }
    } else {
      Fail("unknown option \"" + given + "\"\n\n" + Usage(), 2);
    }
  }
  return options;
}

// A window's surface, kept by the viewer while the program looks at its events: the whole
// window, or the part of it that shows one monitor's frame. The program shows what the frames
// drew with one swap of the window's buffers.
class TWindowSurface final : public platform::TGLSurface {
 public:
  explicit TWindowSurface(platform::x11::TGLXWindow& aWindow) : fWindow(&aWindow) {}
  void MakeCurrent() override { fWindow->MakeCurrent(); }
  void SwapBuffers() override {}
  void Resize(int, int) override {}
  int Samples() const override { return fWindow->Samples(); }
  TOrigin Origin(int, int aHeight) const override {
    return {fLeft, fWindow->Height() - fTop - aHeight};
  }
  // The part's left and top in the window.
  void SetPlace(int aLeft, int aTop) {
    fLeft = aLeft;
    fTop = aTop;
  }

 private:
  platform::x11::TGLXWindow* fWindow;
  int fLeft = 0;
  int fTop = 0;
};

// The name of this machine's OpenGL renderer: of aContext when there is one (--render), else
// of the display's GLX where it can say without a context, else of a window-less context made
// for the question. "" when none can be made.
std::string RendererName(render::TOffscreenContext* aContext) {
  if (aContext != nullptr) {
    return aContext->Renderer();
  }
  if (std::getenv("DISPLAY") != nullptr) {
    std::string name = platform::x11::GLXRendererName();
    if (!name.empty()) {
      return name;
    }
  }
  try {
    return render::TOffscreenContext(1, 1).Renderer();
  } catch (const Exception&) {
    return "";
  }
}

// Smooth edges come from the viewer's multisampled buffer: a multisampled pbuffer of Mesa
// reads back a single sample.
int RenderToFile(scene::TfraMobile& aFrame, render::TOffscreenContext& context,
                 const TOptions& aOptions) {
  aFrame.glViewer->SetSurface(std::make_unique<render::TOffscreenSurface>(context));
  aFrame.SetBounds(0, 0, aOptions.width, aOptions.height);
  // Ticks of the cadencer's longest step, as a fast machine would give them.
  const int ticks = static_cast<int>(aOptions.seconds / aFrame.glCadencer.MaxDeltaTime + 0.5);
  StopOnSignals();
  double now = 0;
  aFrame.glCadencer.Progress(now);
  for (int i = 0; i < ticks && gStop == 0; ++i) {
    now += aFrame.glCadencer.MaxDeltaTime;
    aFrame.glCadencer.Progress(now);
  }
  if (aOptions.showFrameRate) {
    // The time of drawing this one picture, to the end of the drawing.
    const auto start = std::chrono::steady_clock::now();
    aFrame.glViewer->Draw(aFrame.glScene);
    glFinish();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    render::TFrameRateOverlay overlay;
    overlay.Show(seconds > 0 ? 1.0 / seconds : 0.0, seconds);
    overlay.Draw(aOptions.width, aOptions.height);
    aFrame.glViewer->Surface()->SwapBuffers();
  } else {
    aFrame.Render();
  }
  render::WritePng(context.ReadPixels(), aOptions.renderFile);
  std::printf("quillmar-mobiles: wrote %s (%dx%d, %g simulated seconds)\n",
              aOptions.renderFile.c_str(), aOptions.width, aOptions.height, aOptions.seconds);
  return 0;
}

// Where every shown frame is noted, when QUILLMAR_FRAME_LOG names a file, for measuring the
// frame rate and watching the resources of a long run. One line per frame: seconds since 1970
// with microseconds, then the renderer's textures and cached meshes.
std::FILE* FrameLog() {
  static std::FILE* log = [] {
    const char* path = std::getenv("QUILLMAR_FRAME_LOG");
    return path != nullptr && *path != '\0' ? std::fopen(path, "w") : nullptr;
  }();
  return log;
}

void LogFrame(const scene::TfraMobile& aFrame) {
  std::FILE* log = FrameLog();
  if (log == nullptr) {
    return;
  }
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const render::TGLRenderer& renderer = aFrame.glViewer->Renderer();
  std::fprintf(log, "%lld.%06lld %d %d\n", static_cast<long long>(micros / 1000000),
               static_cast<long long>(micros % 1000000), renderer.TextureCount(),
               renderer.Meshes().Count());
  std::fflush(log);
}

// The frames' places in the window: on a screen of several monitors the full screen and the
// root window show the mobile on the primary monitor or on every monitor, as aMonitorMode says;
// a window of the program's own and another program's window show it in the whole window.
std::vector<platform::TScreenRect> FramePlaces(const platform::x11::TGLXWindow& aWindow,
                                               platform::x11::TWindowKind aKind, int aMonitorMode) {
  using platform::x11::TWindowKind;
  if (aKind != TWindowKind::wkFullScreen && aKind != TWindowKind::wkRoot) {
    return {{0, 0, aWindow.Width(), aWindow.Height()}};
  }
  const platform::TDesktop desktop =
      shell::DesktopWithin(platform::ReadDesktop(), aWindow.ScreenBounds());
  return shell::SaverFramesBounds(desktop, aMonitorMode == data::mdEveryMonitor, std::nullopt);
}

// Shows the mobile in a window until it is closed or a signal comes. aMakeFrame gives the frame
// of each further monitor, with the same settings as aFrame; aScreen is the display's mode.
int ShowInWindow(scene::TfraMobile& aFrame, const TOptions& aOptions, int aMonitorMode,
                 const std::function<std::unique_ptr<scene::TfraMobile>()>& aMakeFrame,
                 const platform::TDisplayMode& aScreen) {
  // The pictures of the first frame are decoded while the window and its context are made, for
  // the size the window is expected to have (the frame takes the window's own below).
  const bool ownSize = aOptions.kind == platform::x11::TWindowKind::wkWindow;
  aFrame.SetBounds(0, 0, ownSize ? aOptions.width : static_cast<int>(aScreen.PelsWidth),
                   ownSize ? aOptions.height : static_cast<int>(aScreen.PelsHeight));
  aFrame.glViewer->PrepareFirstFrame(aFrame.glScene);
  platform::x11::TGLXWindow window(aOptions.kind, aOptions.windowId, aOptions.width,
                                   aOptions.height, "Quillmar Mobiles",
                                   render::TEdgeSmoothing::SamplesToAsk(aFrame.SmoothEdges()));
  window.SetVSync(aFrame.glViewer->VSync);
  std::vector<std::unique_ptr<scene::TfraMobile>> others;
  std::vector<scene::TfraMobile*> frames{&aFrame};
  // Whether the frames leave parts of the window, which are then plain black.
  bool clearsWindow = false;
  const auto place = [&] {
    const std::vector<platform::TScreenRect> places =
        FramePlaces(window, aOptions.kind, aMonitorMode);
    while (frames.size() < places.size()) {
      others.push_back(aMakeFrame());
      frames.push_back(others.back().get());
    }
    int covered = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      scene::TfraMobile& frame = *frames[i];
      if (frame.glViewer->Surface() == nullptr) {
        frame.glViewer->SetSurface(std::make_unique<TWindowSurface>(window));
      }
      const platform::TScreenRect r = i < places.size() ? places[i] : platform::TScreenRect{};
      static_cast<TWindowSurface*>(frame.glViewer->Surface())->SetPlace(r.Left, r.Top);
      frame.SetBounds(0, 0, r.Width, r.Height);
      covered += r.Width * r.Height;
    }
    clearsWindow = covered < window.Width() * window.Height();
  };
  place();
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  render::TFrameRateOverlay overlay;
  StopOnSignals();
  while (gStop == 0) {
    const platform::x11::TWindowEvents events = window.PollEvents();
    if (events.closed) {
      break;
    }
    if (events.resized || events.screenChanged) {
      place();
    }
    if (events.pointerMoved) {
      aFrame.glViewer->MouseMoved(events.pointerX, events.pointerY);
    }
    if (window.PictureUnseen()) {
      // Nothing of the picture can be seen (the window unmapped or covered, the monitors
      // powered down): no frame is drawn and the simulation pauses; the program sleeps until
      // the server tells of a change, and asks of the monitors' power now and then.
      window.WaitForEvents(kUnseenWaitMilliseconds);
      continue;
    }
    const double frameStart = seconds();
    if (clearsWindow) {
      window.MakeCurrent();
      glViewport(0, 0, window.Width(), window.Height());
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    bool drawn = false;
    for (scene::TfraMobile* frame : frames) {
      frame->glCadencer.Progress(frameStart);
      drawn = frame->glViewer->Draw(frame->glScene) || drawn;
    }
    if (aOptions.showFrameRate && aFrame.glViewer->BufferWidth() > 0) {
      const platform::TGLSurface::TOrigin origin = aFrame.glViewer->Surface()->Origin(
          aFrame.glViewer->BufferWidth(), aFrame.glViewer->BufferHeight());
      overlay.Draw(aFrame.glViewer->BufferWidth(), aFrame.glViewer->BufferHeight(), origin.left,
                   origin.bottom);
    }
    if (drawn || clearsWindow) {
      window.SwapBuffers();
    }
    if (aOptions.showFrameRate) {
      const double frameEnd = seconds();
      overlay.FrameDone(frameEnd, frameEnd - frameStart);
    }
    LogFrame(aFrame);
    // The pause, in short steps so that a signal ends a long one at once.
    const auto resume =
        std::chrono::steady_clock::now() + std::chrono::microseconds(aOptions.delayMicroseconds);
    for (auto now = std::chrono::steady_clock::now(); now < resume && gStop == 0;
         now = std::chrono::steady_clock::now()) {
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
          resume - now, std::chrono::milliseconds(50)));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const TOptions options = ParseOptions(argc, argv);
  if (!options.display.empty()) {
    // Every connection of the program, its windows' and its look at the monitors', opens it.
    setenv("DISPLAY", options.display.c_str(), 1);
  }
  EndOnSignals();

  // A design that cannot be read is told, and the models are shown as without it.
  std::optional<designs::TMobileDesign> design;
  if (!options.designFile.empty()) {
    try {
      design = designs::LoadMobileDesign(options.designFile);
      if (!design->warning.empty()) {
        std::fprintf(stderr, "quillmar-mobiles: %s\n", design->warning.c_str());
      }
    } catch (const designs::EDesignError& e) {
      std::fprintf(stderr, "quillmar-mobiles: %s\n", e.Message().c_str());
      if (options.printDesign) {
        return 1;
      }
    }
  }
  if (options.printDesign && design) {
    std::fputs(designs::WriteMobileDesign(*design).c_str(), stdout);
    return 0;
  }

  const std::string machineFile = ProgramFolder() + "quillmar-mobiles.reg";
  const std::string userFile = platform::posix::DefaultUserSettingsFile();
  auto store =
      platform::posix::CreateRegistryStore(userFile, machineFile, [](const std::string& aReport) {
        std::fprintf(stderr, "quillmar-mobiles: %s\n", aReport.c_str());
      });
  // The display's modes where there is a display to show on; otherwise a fixed one.
  std::unique_ptr<platform::TDisplaySettings> display;
  platform::TDisplayMode current;
  if (options.renderFile.empty() && std::getenv("DISPLAY") != nullptr) {
    display = platform::x11::CreateDisplaySettings();
  }
  if (!display || !display->Current(current)) {
    platform::TDisplayMode mode;
    mode.PelsWidth = static_cast<std::uint32_t>(options.width);
    mode.PelsHeight = static_cast<std::uint32_t>(options.height);
    mode.BitsPerPel = 24;
    display = platform::CreateFixedDisplaySettings(mode);
  }

  data::TdatMobileEnvironment environment;
  environment.registry = store.get();
  environment.display = display.get();
  environment.physicsLibraryFileName = "libode.so";
  environment.machineSettingsPlace = "the file \"" + machineFile + "\"";
  environment.userDataDir = UserDataFolder();
  if (!environment.userDataDir.empty()) {
    environment.userDesignsDir = environment.userDataDir + "designs/";
  }
  environment.warn = [](const std::string& aWarning) {
    std::fprintf(stderr, "quillmar-mobiles: %s\n", aWarning.c_str());
  };
  // Where nothing is stored or given, edges are smooth unless the driver is a software one:
  // asked of a window-less context (the one of --render, made before the settings are read).
  std::unique_ptr<render::TOffscreenContext> offscreen;
  std::optional<bool> smoothByDefault;
  environment.smoothEdgesByDefault = [&] {
    if (!smoothByDefault) {
      smoothByDefault = render::TEdgeSmoothing::SmoothByDefault(RendererName(offscreen.get()));
    }
    return *smoothByDefault;
  };
  data::TdatMobile datMobile(environment);
  if (!datMobile.StartupProblem().empty()) {
    Fail(datMobile.StartupProblem());
  }
  if (options.seeded) {
    RandomGenerator().SetSeed(options.seed);
  }

  try {
    bool failed = false;
    const auto report = [&failed](const Exception& aError) {
      std::fprintf(stderr, "quillmar-mobiles: %s\n", aError.Message().c_str());
      failed = true;
    };
    scene::TfraMobile frame(nullptr, datMobile, report);
    if (failed) {
      return 1;
    }
    if (!options.renderFile.empty()) {
      offscreen = std::make_unique<render::TOffscreenContext>(options.width, options.height);
    }
    const auto applySettings = [&](scene::TfraMobile& aFrame) {
      datMobile.LoadSettings(aFrame, false);
      if (options.defaults) {
        // The defaults of what the program shows; smooth edges' is the machine's.
        for (const settings::TSettingRow& row : settings::SettingsTable()) {
          if (!row.windowsOnly) {
            data::SetSetting(row, datMobile, aFrame,
                             &row == settings::FindSetting("SmoothEdges")
                                 ? settings::TSettingValue(environment.smoothEdgesByDefault())
                                 : row.defaultValue);
          }
        }
      }
      // The options change the stored settings for this run only, unless it saves them; they
      // take effect in the table's order, whatever order they were given in.
      for (const shell::TSettingOption& setting : shell::InTableOrder(options.settings)) {
        data::SetSetting(*setting.row, datMobile, aFrame, setting.value);
      }
      // A design file given for this run takes the place of the stored mobile.
      if (design) {
        aFrame.ShowDesign(*design);
      }
      const bool first = &aFrame == &frame;
      // A chosen design that cannot be shown, or that warns, is told once, for the first frame.
      if (first && !aFrame.DesignProblem().empty()) {
        environment.warn(shell::DesignProblemText(datMobile, aFrame));
      } else if (first && !design && aFrame.ShownDesign() != nullptr &&
                 !aFrame.ShownDesign()->warning.empty()) {
        environment.warn(aFrame.ShownDesign()->warning);
      }
      // A background that cannot be shown is told once, for the first frame.
      shell::MatchBackground(datMobile, aFrame, first ? environment.warn : nullptr);
    };
    applySettings(frame);
    if (options.printDesign) {
      if (frame.ShownDesign() == nullptr) {
        Fail(
            "--print-design writes the design of the mobile shown: a generated one, a design "
            "or --design FILE.mobile; the four models are built in code and have none",
            2);
      }
      std::fputs(designs::WriteMobileDesign(*frame.ShownDesign()).c_str(), stdout);
      return 0;
    }
    if (options.save) {
      // What the options give is the user's choice, a machine's default among it too.
      for (const shell::TSettingOption& setting : options.settings) {
        datMobile.NoteChosenSetting(*setting.row);
      }
      try {
        datMobile.SaveSettings(frame);
      } catch (const registry::ERegistryError& e) {
        // The file and what the system said of it; the key is the same in every file.
        Fail("the settings could not be saved in \"" + userFile + "\" (" +
             (e.Reason().empty() ? e.Message() : e.Reason()) + ").");
      } catch (const Exception& e) {
        Fail("the settings could not be saved in \"" + userFile + "\": " + e.Message());
      }
      std::printf("quillmar-mobiles: saved the settings in %s\n", userFile.c_str());
      return 0;
    }
    if (offscreen) {
      return RenderToFile(frame, *offscreen, options);
    }
    // The frame of a further monitor: a mobile of its own, with the same settings.
    const auto makeFrame = [&] {
      auto other = std::make_unique<scene::TfraMobile>(nullptr, datMobile, report);
      applySettings(*other);
      return other;
    };
    return ShowInWindow(frame, options, datMobile.MonitorMode(), makeFrame, current);
  } catch (const Exception& e) {
    Fail(e.Message());
  }
}
