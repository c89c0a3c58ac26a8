#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display_settings.h"

namespace qm::testing {

// A display mode of the given size, depth, rate and flags; its record carries a byte of the
// width, so that a switch can be traced to the entry it came from.
inline platform::TDisplayMode MakeMode(std::uint32_t aWidth, std::uint32_t aHeight,
                                       std::uint32_t aBits = 32, std::uint32_t aHertz = 60,
                                       std::uint32_t aFlags = 0) {
  platform::TDisplayMode mode;
  mode.PelsWidth = aWidth;
  mode.PelsHeight = aHeight;
  mode.BitsPerPel = aBits;
  mode.DisplayFrequency = aHertz;
  mode.DisplayFlags = aFlags;
  mode.Record = {static_cast<std::uint8_t>(aWidth & 0xFF)};
  return mode;
}

// A recorded set of display modes that notes every switch instead of making it.
class TRecordedDisplaySettings : public platform::TDisplaySettings {
 public:
  bool Current(platform::TDisplayMode& aMode) override {
    aMode = current;
    return readable;
  }
  bool Mode(int aIndex, platform::TDisplayMode& aMode) override {
    if (aIndex < 0 || aIndex >= static_cast<int>(modes.size())) {
      return false;
    }
    aMode = modes[static_cast<size_t>(aIndex)];
    return true;
  }
  bool Change(const platform::TDisplayMode& aMode) override {
    changes.push_back(aMode);
    return accepts;
  }
  std::string LastError() const override { return "The parameter is incorrect."; }

  platform::TDisplayMode current = MakeMode(1920, 1080, 32, 60);
  std::vector<platform::TDisplayMode> modes;
  std::vector<platform::TDisplayMode> changes;
  bool readable = true;
  bool accepts = true;
};

}  // namespace qm::testing
