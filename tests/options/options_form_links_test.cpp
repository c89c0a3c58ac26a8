// The options window's links and help through the desktop's opener: an xdg-open of the test's
// own, first in PATH, notes what it was given.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "options/options_form_fixture.h"
#include "support/temp_folder.h"

namespace qm::options {
namespace {

class OptionsFormLinksTest : public fixtures::OptionsFormTest {
 protected:
  OptionsFormLinksTest() {
    const std::string opener = folder.Write(
        "bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                            folder.Path("opened.txt") + "\"\n");
    chmod(opener.c_str(), 0755);
    const char* path = std::getenv("PATH");
    fOldPath = path != nullptr ? path : "";
    setenv("PATH", (folder.Path("bin") + ":" + fOldPath).c_str(), 1);
  }
  ~OptionsFormLinksTest() override { setenv("PATH", fOldPath.c_str(), 1); }

  // The arguments the opener got so far, one a line, once it has run.
  std::string Opened(std::size_t aLines) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
      std::ifstream file(folder.Path("opened.txt"));
      std::stringstream content;
      content << file.rdbuf();
      text = content.str();
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= aLines) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return text;
  }

  qm::testing::TTempFolder folder;
  std::string fOldPath;
};

TEST_F(OptionsFormLinksTest, LinksAndHelpOpenThroughTheDesktop) {
  Store("Language", std::string("Deutsch"));
  TfrmOptions& f = Open();
  ASSERT_EQ(f.lstWebLinks->Items().Count(), 3);
  const std::string first = f.lstWebLinks->Items()[0];
  const std::string third = f.lstWebLinks->Items()[2];

  // Nothing is opened without a selected entry.
  f.lstWebLinks->Select(-1);
  f.lstWebLinks->Select(2);
  EXPECT_EQ(Opened(1), "http://" + third + "\n");
  f.imgLogoClick(*f.imgLogo);
  EXPECT_EQ(Opened(2), "http://" + third + "\nhttp://" + first + "\n");
  f.cmdHelp->Click();
  const std::string help = datMobile->GetHelpFileName();
  EXPECT_NE(help.find("Help_de.pdf"), std::string::npos) << help;
  EXPECT_EQ(Opened(3), "http://" + third + "\nhttp://" + first + "\n" + help + "\n");
}

}  // namespace
}  // namespace qm::options
