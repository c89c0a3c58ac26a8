// The Linux program. It sets up the data module from the machine-wide settings beside the
// program (the build tree carries its own) and builds the chosen mobile; drawing it comes with
// the renderer.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/exception.h"
#include "data/data_module.h"
#include "models/mobile_model.h"
#include "platform/fixed_display_settings.h"
#include "platform/posix/registry_store.h"
#include "platform/x11/display_settings.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/scene.h"

namespace {

using namespace qm;

constexpr const char* kUsage =
    "Usage: quillmar-mobiles [--model NAME] [--seconds S]\n"
    "\n"
    "  --model NAME   the mobile: Calvane, Pellar, Stellor or Ondrel (default Ondrel)\n"
    "  --seconds S    how many simulated seconds to let it move (default 10)\n"
    "\n"
    "Builds the mobile from the data directory and lets it move in still air. The data\n"
    "directory and the physics library are named by the machine-wide settings file\n"
    "quillmar-mobiles.reg beside the program. The mobile is not drawn by this version yet.\n";

// The folder of the running program, with a trailing "/".
std::string ProgramFolder() {
  char path[4096];
  // readlink writes no terminating zero and returns the number of bytes it wrote, so the string
  // below is built from that length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    return "./";
  }
  std::string name(path, static_cast<size_t>(length));
  // Cutting just after the last slash keeps the slash, so a file name can be appended directly:
  // "/opt/qm/prog" gives "/opt/qm/".
  return name.substr(0, name.rfind('/') + 1);
}

// Ends the process through std::exit, so control does not come back to the caller. The code after
// each call relies on that, for example where found is used once the name check has passed.
void Fail(const std::string& aMessage) {
  std::fprintf(stderr, "quillmar-mobiles: %s\n", aMessage.c_str());
  std::exit(1);
}

}  // namespace

// Returns 0 after a run or the help, and 2 for an argument it does not know; failures end with 1
// through Fail. An option that needs a value but stands last on the command line also lands in the
// unknown branch.
int main(int argc, char** argv) {
  std::string model = "Ondrel";
  double seconds = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--model" && i + 1 < argc) {
      model = argv[++i];
    } else if (option == "--seconds" && i + 1 < argc) {
      char* end = nullptr;
      seconds = std::strtod(argv[++i], &end);
      // The range test is written as a negated "inside" so that "nan", which strtod accepts, is
      // refused too: every comparison with it is false. The upper limit also keeps the step count
      // below at 8640000 or less, well within an int.
      if (*end != '\0' || !(seconds >= 0 && seconds <= 86400)) {
        Fail("--seconds takes a number of seconds from 0 to 86400");
      }
    } else if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "quillmar-mobiles: unknown option \"%s\"\n\n%s", option.c_str(), kUsage);
      return 2;
    }
  }

  const std::string machineFile = ProgramFolder() + "quillmar-mobiles.reg";
  auto store = platform::posix::CreateRegistryStore(
      platform::posix::DefaultUserSettingsFile(), machineFile, [](const std::string& aReport) {
        std::fprintf(stderr, "quillmar-mobiles: %s\n", aReport.c_str());
      });
  // The display's modes where there is a display; otherwise a fixed one.
  std::unique_ptr<platform::TDisplaySettings> display;
  if (std::getenv("DISPLAY") != nullptr) {
    display = platform::x11::CreateDisplaySettings();
  }
  platform::TDisplayMode current;
  // Current is asked only when a display object exists. If it cannot give the mode, the fixed
  // display replaces the X11 one.
  if (!display || !display->Current(current)) {
    platform::TDisplayMode mode;
    mode.PelsWidth = 1280;
    mode.PelsHeight = 720;
    mode.BitsPerPel = 24;
    display = platform::CreateFixedDisplaySettings(mode);
  }

  // The environment holds plain pointers to the store and the display. Both are declared before
  // datMobile, so they are destroyed after it; keep that order.
  data::TdatMobileEnvironment environment;
  environment.registry = store.get();
  environment.display = display.get();
  environment.physicsLibraryFileName = "libode.so";
  environment.machineSettingsPlace = "the file \"" + machineFile + "\"";
  data::TdatMobile datMobile(environment);
  if (!datMobile.StartupProblem().empty()) {
    Fail(datMobile.StartupProblem());
  }

  scenegraph::TGLScene scene;
  scenegraph::TGLDummyCube root;
  scene.Objects().AddChild(&root);
  try {
    const auto& names = datMobile.MobileModelNames();
    // The match is exact, including case. The position in the list is cast to TMobileModel below,
    // so the names must stand in the order of the enumeration's values.
    const auto found = std::find(names.begin(), names.end(), model);
    if (found == names.end()) {
      Fail("there is no mobile \"" + model + "\": choose Calvane, Pellar, Stellor or Ondrel");
    }
    const auto mobile = models::CreateMobileModel(
        static_cast<models::TMobileModel>(found - names.begin()), &datMobile, &scene, &root);
    // Adding 0.5 before the cast rounds to the nearest whole step instead of cutting off: 10
    // seconds make 1000 steps, 0.016 makes 2 and 0.004 makes none.
    const int steps = static_cast<int>(seconds / 0.01 + 0.5);
    for (int step = 0; step < steps; ++step) {
      mobile->StepSimulation(0.01);
    }
    std::printf(
        "Quillmar Mobiles: the %s mobile, %d parts and threads from %s, moved for %g simulated "
        "seconds.\nIt is not drawn by this version yet.\n",
        model.c_str(), mobile->ObjectCount(), datMobile.DataDir().c_str(), seconds);
  } catch (const Exception& e) {
    Fail(e.Report());
  }
  return 0;
}
