// The display-mode list on the X server's own display settings (run on an Xvfb display).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/screen_mode_list.h"
#include "platform/x11/display_settings.h"

namespace qm::data {
namespace {

TEST(X11ScreenModeList, ListsSwitchesToTheOriginalAndRestoresIt) {
  auto settings = platform::x11::CreateDisplaySettings();
  platform::TDisplayMode current;
  ASSERT_TRUE(settings->Current(current)) << settings->LastError();
  {
    TScreenModeList list(*settings, sloIncludeOriginalMode | sloIncludeCompatibleOnly);
    ASSERT_GE(list.Count(), 2);
    EXPECT_EQ(list.ModeNames()[0], "< Original >");
    EXPECT_EQ(list.ModeNames()[1].find('x') != std::string::npos, true);
    list.ChangeScreenMode(0);
  }
  platform::TDisplayMode after;
  ASSERT_TRUE(platform::x11::CreateDisplaySettings()->Current(after));
  EXPECT_EQ(after.PelsWidth, current.PelsWidth);
  EXPECT_EQ(after.PelsHeight, current.PelsHeight);
}

TEST(X11ScreenModeList, NoDisplayIsTheOperatingSystemError) {
  // With DISPLAY pointing nowhere the list cannot be made.
  const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  setenv("DISPLAY", ":999", 1);
  auto none = platform::x11::CreateDisplaySettings();
  EXPECT_THROW(TScreenModeList(*none, 0), EOSError);
  setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace qm::data
