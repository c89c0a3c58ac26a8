/*
 * Runs TScreenModeList against a recorded display: which modes it lists and under what names,
 * which changes it asks for, and how a refusal comes out as an exception. Each test fills a
 * display object, builds a list over it and reads the requested switches back from its changes.
 * The list's destructor requests a switch as well, so the inner scopes decide when that last
 * change is recorded.
 */
#include "data/screen_mode_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/recorded_display_settings.h"

namespace qm::data {
namespace {

using platform::TDisplayMode;
using qm::testing::MakeMode;

// The modes a display offers, in the system's order.
struct TRecordedDisplay : qm::testing::TRecordedDisplaySettings {
  TRecordedDisplay() {
    modes = {MakeMode(1920, 1080, 32, 60),  MakeMode(1024, 768, 32, 60),
             MakeMode(1024, 768, 16, 60),   MakeMode(800, 600, 32, 75),
             MakeMode(800, 600, 32, 0),     MakeMode(640, 480, 32, 1),
             MakeMode(1024, 768, 32, 60, 3)};
  }
};

TEST(ScreenModeList, NamesAndFiltersTheModes) {
  TRecordedDisplay settings;
  {
    // Short names can repeat, as 1024x768 does here, so an entry is identified by its index and
    // not by its name.
    TScreenModeList list(settings, sloIncludeOriginalMode | sloIncludeCompatibleOnly);
    EXPECT_EQ(list.ModeNames(),
              (std::vector<std::string>{"< Original >", "1920x1080", "1024x768", "1024x768"}));
  }
  {
    // Six of the seven modes remain: 640x480 at 1 Hz drops out, while 800x600 at 0 Hz stays and
    // simply has no frequency in its name.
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
  TRecordedDisplay settings;
  // A marker byte, set before the list is built, that shows later which switches went back to the
  // original mode.
  settings.current.Record = {0xAB};
  {
    TScreenModeList list(settings, sloIncludeOriginalMode);
    list.ChangeScreenMode(-1);
    list.ChangeScreenMode(0);
    list.ChangeScreenMode(5);  // 800x600 at 0 Hz
    EXPECT_THROW(list.ChangeScreenMode(list.Count()), std::out_of_range);
    EXPECT_THROW(list.ChangeScreenMode(-2), std::out_of_range);
    // Three calls were carried out; the two that threw recorded nothing. Both -1 and 0 lead to the
    // original mode.
    ASSERT_EQ(settings.changes.size(), 3u);
    for (int i : {0, 1}) {
      EXPECT_EQ(settings.changes[i].Record, std::vector<std::uint8_t>{0xAB}) << "the original";
      // The last term, 0x400000, is the frequency's flag; it is missing from the 0 Hz switch
      // checked below.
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
  TRecordedDisplay settings;
  TScreenModeList list(settings, 0);
  // Refusing starts after the list is built, so the exception comes from the switch and not from
  // the constructor.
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
