/*
 * Lists and switches display modes through the X RandR extension. The constructor reads the
 * screen's sizes and rates once into fModes and notes the mode in force; Current and Mode answer
 * from that copy, while Change fetches the sizes again before it sets one. A start that fails does
 * not throw: it leaves the list empty and the reason in fLastError.
 */
#include "platform/x11/display_settings.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>
#include <vector>

namespace qm::platform::x11 {

namespace {

class TRandRDisplaySettings final : public TDisplaySettings {
 public:
  // A display passed in is borrowed and must outlive this object; for null, a connection is opened
  // here and closed by the destructor.
  explicit TRandRDisplaySettings(Display* aDisplay) : fDisplay(aDisplay) {
    if (fDisplay == nullptr) {
      fDisplay = XOpenDisplay(nullptr);
      fOwnsDisplay = fDisplay != nullptr;
    }
    if (fDisplay == nullptr) {
      fLastError = "No X display could be opened (DISPLAY is not set or not reachable).";
      return;
    }
    int event = 0;
    int error = 0;
    if (!XRRQueryExtension(fDisplay, &event, &error)) {
      fLastError = "The X server offers no display modes (no RandR extension).";
      return;
    }
    Window root = DefaultRootWindow(fDisplay);
    const int depth = DefaultDepth(fDisplay, DefaultScreen(fDisplay));
    XRRScreenConfiguration* config = XRRGetScreenInfo(fDisplay, root);
    if (config == nullptr) {
      fLastError = "The X server did not describe its screen.";
      return;
    }
    int sizeCount = 0;
    XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
    Rotation rotation = 0;
    const SizeID current = XRRConfigCurrentConfiguration(config, &rotation);
    const short currentRate = XRRConfigCurrentRate(config);
    for (int i = 0; i < sizeCount; ++i) {
      int rateCount = 0;
      short* rates = XRRConfigRates(config, i, &rateCount);
      // A size without rates still gives one mode, with frequency 0. Sizes of 1920x1080 at 60 and
      // 50 and 1280x720 without rates become modes 0, 1 and 2.
      for (int r = 0; r < (rateCount > 0 ? rateCount : 1); ++r) {
        TDisplayMode mode;
        mode.BitsPerPel = static_cast<std::uint32_t>(depth);
        mode.PelsWidth = static_cast<std::uint32_t>(sizes[i].width);
        mode.PelsHeight = static_cast<std::uint32_t>(sizes[i].height);
        mode.DisplayFrequency = rateCount > 0 ? static_cast<std::uint32_t>(rates[r]) : 0;
        fModes.push_back(mode);
        if (i == current && (rateCount == 0 || rates[r] == currentRate)) {
          fCurrent = mode;
          fHasCurrent = true;
        }
      }
    }
    // sizes and rates point into config, so it is freed only after the last mode is copied.
    XRRFreeScreenConfigInfo(config);
  }

  ~TRandRDisplaySettings() override {
    if (fOwnsDisplay) {
      XCloseDisplay(fDisplay);
    }
  }

  bool Current(TDisplayMode& aMode) override {
    if (!fHasCurrent) {
      if (fLastError.empty()) {
        fLastError = "The X server did not name the mode in force.";
      }
      return false;
    }
    // This is the mode noted by the constructor; Change does not update it.
    aMode = fCurrent;
    return true;
  }

  // Returns false past the end, so a caller can walk the list by counting up from 0.
  bool Mode(int aIndex, TDisplayMode& aMode) override {
    if (aIndex < 0 || aIndex >= static_cast<int>(fModes.size())) {
      return false;
    }
    aMode = fModes[static_cast<size_t>(aIndex)];
    return true;
  }

  bool Change(const TDisplayMode& aMode) override {
    if (fDisplay == nullptr) {
      return false;
    }
    // Asked for the mode in force at the start while no other was set: the display is in it.
    // Setting it anyway would do harm on a screen of several monitors, whose size the mode
    // list (one monitor's modes) does not hold: the screen would shrink to one monitor.
    if (!fChanged && fHasCurrent && aMode.PelsWidth == fCurrent.PelsWidth &&
        aMode.PelsHeight == fCurrent.PelsHeight &&
        (aMode.DisplayFrequency <= 1 || aMode.DisplayFrequency == fCurrent.DisplayFrequency)) {
      return true;
    }
    Window root = DefaultRootWindow(fDisplay);
    XRRScreenConfiguration* config = XRRGetScreenInfo(fDisplay, root);
    if (config == nullptr) {
      fLastError = "The X server did not describe its screen.";
      return false;
    }
    int sizeCount = 0;
    XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
    Rotation rotation = 0;
    // Only the rotation is wanted here: it is handed back below so that the new mode keeps it.
    XRRConfigCurrentConfiguration(config, &rotation);
    int size = -1;
    for (int i = 0; i < sizeCount; ++i) {
      if (static_cast<std::uint32_t>(sizes[i].width) == aMode.PelsWidth &&
          static_cast<std::uint32_t>(sizes[i].height) == aMode.PelsHeight) {
        size = i;
      }
    }
    // RandR reports success as 0, so starting at 1 makes a size that is not listed end in the
    // refusal below.
    Status status = 1;
    if (size >= 0) {
      // A frequency of 0 or 1 names no rate and leaves the choice to RandR; 60 is passed on as
      // asked.
      status =
          aMode.DisplayFrequency > 1
              ? XRRSetScreenConfigAndRate(fDisplay, config, root, size, rotation,
                                          static_cast<short>(aMode.DisplayFrequency), CurrentTime)
              : XRRSetScreenConfig(fDisplay, config, root, size, rotation, CurrentTime);
    }
    XRRFreeScreenConfigInfo(config);
    if (status != 0) {
      fLastError = "The X server refused the display mode " + std::to_string(aMode.PelsWidth) +
                   "x" + std::to_string(aMode.PelsHeight) + ".";
      return false;
    }
    // From now on the shortcut at the top is off, so a return to the starting mode goes to the
    // server.
    fChanged = true;
    return true;
  }

  std::string LastError() const override { return fLastError; }

 private:
  Display* fDisplay = nullptr;
  bool fOwnsDisplay = false;
  std::vector<TDisplayMode> fModes;
  TDisplayMode fCurrent;
  bool fHasCurrent = false;
  bool fChanged = false;  // a mode was set
  std::string fLastError;
};

}  // namespace

std::unique_ptr<TDisplaySettings> CreateDisplaySettings(_XDisplay* aDisplay) {
  return std::make_unique<TRandRDisplaySettings>(aDisplay);
}

}  // namespace qm::platform::x11
