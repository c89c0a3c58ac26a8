// The display-mode list on the system's own display settings.

#include <gtest/gtest.h>

#include "data/screen_mode_list.h"
#include "platform/win32/display_settings.h"

namespace qm::data {
namespace {

// Runs against the machine's real display settings: it reads the mode in force, builds the list,
// switches to entry 0 and back, and then compares the size with the one read at the start. The
// machine must offer at least one mode besides the original entry.
TEST(SystemScreenModeList, ListsSwitchesToTheOriginalAndRestoresIt) {
  auto settings = platform::win32::CreateDisplaySettings();
  platform::TDisplayMode current;
  ASSERT_TRUE(settings->Current(current)) << settings->LastError();
  ASSERT_EQ(current.Record.size(), 220u);
  {
    TScreenModeList list(*settings, sloIncludeOriginalMode | sloIncludeCompatibleOnly);
    ASSERT_GE(list.Count(), 2);
    EXPECT_EQ(list.ModeNames()[0], "< Original >");
    const std::string size =
        std::to_string(current.PelsWidth) + "x" + std::to_string(current.PelsHeight);
    bool listed = false;
    for (const std::string& name : list.ModeNames()) {
      listed = listed || name == size;
    }
    EXPECT_TRUE(listed) << "the mode in force, " << size;
    list.ChangeScreenMode(0);
    list.ChangeToOriginalMode();
  }
  platform::TDisplayMode after;
  // Read only after the list has been destroyed, so the comparison also covers whatever its
  // destructor does.
  ASSERT_TRUE(settings->Current(after));
  EXPECT_EQ(after.PelsWidth, current.PelsWidth);
  EXPECT_EQ(after.PelsHeight, current.PelsHeight);
}

}  // namespace
}  // namespace qm::data
