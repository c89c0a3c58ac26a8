#include "data/screen_mode_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qm::data {
namespace {

using platform::TDisplayMode;

TDisplayMode MakeMode(std::uint32_t aWidth, std::uint32_t aHeight, std::uint32_t aBits,
                      std::uint32_t aHertz, std::uint32_t aFlags = 0) {
  TDisplayMode mode;
  mode.PelsWidth = aWidth;
  mode.PelsHeight = aHeight;
  mode.BitsPerPel = aBits;
  mode.DisplayFrequency = aHertz;
  mode.DisplayFlags = aFlags;
  mode.Record = {static_cast<std::uint8_t>(aWidth & 0xFF)};
  return mode;
}

// A recorded set of display modes; it notes every switch.
class TRecordedDisplaySettings : public platform::TDisplaySettings {
 public:
  bool Current(TDisplayMode& aMode) override {
    aMode = current;
    return readable;
  }
  bool Mode(int aIndex, TDisplayMode& aMode) override {
    if (aIndex >= static_cast<int>(modes.size())) {
      return false;
    }
    aMode = modes[static_cast<size_t>(aIndex)];
    return true;
  }
  bool Change(const TDisplayMode& aMode) override {
    changes.push_back(aMode);
    return accepts;
  }
  std::string LastError() const override { return "The parameter is incorrect."; }

  TDisplayMode current = MakeMode(1920, 1080, 32, 60);
  std::vector<TDisplayMode> modes = {MakeMode(1920, 1080, 32, 60),  MakeMode(1024, 768, 32, 60),
                                     MakeMode(1024, 768, 16, 60),   MakeMode(800, 600, 32, 75),
                                     MakeMode(800, 600, 32, 0),     MakeMode(640, 480, 32, 1),
                                     MakeMode(1024, 768, 32, 60, 3)};
  std::vector<TDisplayMode> changes;
  bool readable = true;
  bool accepts = true;
};

TEST(ScreenModeList, NamesAndFiltersTheModes) {
  TRecordedDisplaySettings settings;
  {
    TScreenModeList list(settings, sloIncludeOriginalMode | sloIncludeCompatibleOnly);
    EXPECT_EQ(list.ModeNames(),
              (std::vector<std::string>{"< Original >", "1920x1080", "1024x768", "1024x768"}));
  }
  {
    TScreenModeList list(settings, 0);
    EXPECT_EQ(list.ModeNames(),
              (std::vector<std::string>{"1920x1080, 32 bit,60 Hz, colored, non interlaced",
                                        "1024x768, 32 bit,60 Hz, colored, non interlaced",
                                        "1024x768, 16 bit,60 Hz, colored, non interlaced",
                                        "800x600, 32 bit,75 Hz, colored, non interlaced",
                                        "800x600, 32 bit,colored, non interlaced",
                                        "1024x768, 32 bit,60 Hz, grayscaled, interlaced"}));
  }
}

TEST(ScreenModeList, SwitchesToEntriesAndBackToTheOriginal) {
  TRecordedDisplaySettings settings;
  settings.current.Record = {0xAB};
  {
    TScreenModeList list(settings, sloIncludeOriginalMode);
    list.ChangeScreenMode(-1);
    list.ChangeScreenMode(0);
    list.ChangeScreenMode(5);  // 800x600 at 0 Hz
    EXPECT_THROW(list.ChangeScreenMode(list.Count()), std::out_of_range);
    EXPECT_THROW(list.ChangeScreenMode(-2), std::out_of_range);
    ASSERT_EQ(settings.changes.size(), 3u);
    for (int i : {0, 1}) {
      EXPECT_EQ(settings.changes[i].Record, std::vector<std::uint8_t>{0xAB}) << "the original";
      EXPECT_EQ(settings.changes[i].Fields, 0x40000u + 0x80000 + 0x100000 + 0x400000);
    }
    EXPECT_EQ(settings.changes[2].PelsWidth, 800u);
    EXPECT_EQ(settings.changes[2].Fields, 0x40000u + 0x80000 + 0x100000) << "no frequency";
  }
  // Going, the list switches back once, whether or not it ever switched.
  ASSERT_EQ(settings.changes.size(), 4u);
  EXPECT_EQ(settings.changes[3].Record, std::vector<std::uint8_t>{0xAB});
  { TScreenModeList untouched(settings, 0); }
  EXPECT_EQ(settings.changes.size(), 5u);
}

TEST(ScreenModeList, ReportsTheSystemsRefusals) {
  TRecordedDisplaySettings settings;
  TScreenModeList list(settings, 0);
  settings.accepts = false;
  try {
    list.ChangeScreenMode(1);
    FAIL() << "no EOSError";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.Report(), "EOSError : The parameter is incorrect.");
  }
  settings.readable = false;
  EXPECT_THROW(TScreenModeList(settings, 0), EOSError);
}

}  // namespace
}  // namespace qm::data
