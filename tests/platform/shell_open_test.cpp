// Opening through the desktop hands the target over as one argument: a shell never reads it.

#include "platform/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace qm::platform {
namespace {

TEST(ShellOpenTest, TheTargetIsOneArgumentThatNoShellReads) {
  qm::testing::TTempFolder folder;
  const std::string log = folder.Path("arguments.txt");
  // The script prints its argument count and then each argument, with "|" after each. It writes to
  // a ".part" file and renames it when complete, so the loop below cannot read half a log.
  const std::string opener =
      folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + log +
                                       ".part\"\nmv \"" + log + ".part\" \"" + log + "\"\n");
  chmod(opener.c_str(), 0755);
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  // The script's folder goes first in PATH, so it is found before an installed opener.
  setenv("PATH", (folder.Path("bin") + ":" + oldPath).c_str(), 1);

  // Spaces, a semicolon, quotes and two kinds of command substitution: a shell reading this would
  // split it or create the file "ran".
  const std::string target = "http://host.example/a b;$(touch " + folder.Path("ran") + ")'\"`x`";
  EXPECT_TRUE(ShellOpen(target));
  std::string seen;
  // The opener may still be running when ShellOpen returns, so the log is polled for up to 100
  // times 50 ms, about five seconds.
  for (int i = 0; i < 100 && seen.empty(); ++i) {
    std::ifstream file(log);
    std::stringstream content;
    content << file.rdbuf();
    seen = content.str();
    if (seen.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_EQ(seen, "1|" + target + "|");
  std::ifstream ran(folder.Path("ran"));
  EXPECT_FALSE(ran.good());

  // Without an opener the request fails and says so.
  setenv("PATH", folder.Path("nowhere").c_str(), 1);
  EXPECT_FALSE(ShellOpen("http://host.example/"));
  setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
}  // namespace qm::platform
