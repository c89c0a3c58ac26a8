// The options window where Linux shows what happens: links and help through the desktop's
// opener (an xdg-open of the test's own, first in PATH, notes what it was given), and errors
// that go to the standard error stream rather than to a message box.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "options/options_form_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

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

TEST_F(OptionsFormLinksTest, HelpForALanguageWithoutADocumentStartsNoOpener) {
  Store("Language", std::string("Esperanto"));
  TfrmOptions& f = Open();
  ASSERT_EQ(datMobile->GetHelpFileName(), "");
  ::testing::internal::CaptureStderr();
  f.cmdHelp->Click();
  // A link afterwards shows the opener runs, and that it was given nothing before.
  f.lstWebLinks->Select(0);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Opened(1), "http://" + f.lstWebLinks->Items()[0] + "\n");
  EXPECT_EQ(shown, "");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Without any opener in PATH, links and Help do nothing: nothing is raised, the window works on.
TEST_F(OptionsFormLinksTest, WithoutAnOpenerLinksAndHelpDoNothingAndTheWindowWorksOn) {
  std::filesystem::remove(folder.Path("bin/xdg-open"));
  setenv("PATH", folder.Path("bin").c_str(), 1);
  Store("Language", std::string("English"));
  TfrmOptions& f = Open();
  ASSERT_EQ(f.lstWebLinks->Items().Count(), 3);
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(f.lstWebLinks->Select(1));
  EXPECT_NO_THROW(f.imgLogoClick(*f.imgLogo));
  EXPECT_NO_THROW(f.cmdHelp->Click());
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "");
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(std::filesystem::exists(folder.Path("opened.txt")));
  f.cboMobile->Choose(models::mmPellar);
  EXPECT_EQ(f.fraMobile->MobileModel(), models::mmPellar);
  CloseAndFree();
  EXPECT_EQ(std::get<std::int32_t>(Stored("MobileModel")), models::mmPellar);
}

// A stored model whose mesh cannot be read: the window still opens with every other stored
// setting, says why, and closing stores what it shows.
using OptionsFormErrorsTest = fixtures::OptionsFormTest;

// A model chosen in the window whose mesh cannot be read: the preview and the list go back to
// the model shown before, the message says why, and another model can still be chosen.
TEST_F(OptionsFormErrorsTest, AChosenModelThatCannotBeBuiltPutsTheListBack) {
  qm::testing::TTempFolder data;
  std::filesystem::copy(qm::testing::ContentDir(), data.Name(),
                        std::filesystem::copy_options::recursive);
  ASSERT_TRUE(std::filesystem::remove(data.Path("Mobiles/Calvane/Models/Wing.obj")));
  machine.SetString("DataPath", data.Name());
  Store("MobileModel", std::int32_t{models::mmStellor});
  TfrmOptions& f = Open();
  ASSERT_EQ(f.cboMobile->ItemIndex(), models::mmStellor);

  ::testing::internal::CaptureStderr();
  f.cboMobile->Choose(models::mmCalvane);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Cannot load the mesh file"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Wing.obj"), std::string::npos) << shown;
  EXPECT_EQ(f.cboMobile->ItemIndex(), models::mmStellor);
  EXPECT_EQ(f.cboMobile->Text(), f.cboMobile->Items()[models::mmStellor]);
  EXPECT_EQ(f.fraMobile->MobileModel(), models::mmStellor);

  f.cboMobile->Choose(models::mmPellar);
  EXPECT_EQ(f.fraMobile->MobileModel(), models::mmPellar);
  CloseAndFree();
  EXPECT_EQ(std::get<std::int32_t>(Stored("MobileModel")), models::mmPellar);
}

TEST_F(OptionsFormErrorsTest, AStoredModelThatCannotBeBuiltLeavesTheRestLoaded) {
  qm::testing::TTempFolder data;
  std::filesystem::copy(qm::testing::ContentDir(), data.Name(),
                        std::filesystem::copy_options::recursive);
  ASSERT_TRUE(std::filesystem::remove(data.Path("Mobiles/Calvane/Models/Wing.obj")));
  machine.SetString("DataPath", data.Name());
  Store("MobileModel", std::int32_t{0});
  Store("ViewDistance", 2.5f);
  Store("SkyBox", std::string("Night"));

  ::testing::internal::CaptureStderr();
  TfrmOptions& f = Open();
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Wing.obj"), std::string::npos) << shown;
  EXPECT_EQ(f.fraMobile->MobileModel(), models::mmOndrel);
  EXPECT_EQ(f.cboMobile->ItemIndex(), 3);
  EXPECT_EQ(f.fraMobile->ViewDistance(), 2.5f);
  EXPECT_EQ(f.fraViewDistance->Value(), 2.5f);
  EXPECT_EQ(f.fraMobile->SkyBox(), "Night");
  EXPECT_EQ(f.cboSkyboxes->Text(), "Night");
  CloseAndFree();
  EXPECT_EQ(std::get<std::int32_t>(Stored("MobileModel")), 3);
  EXPECT_EQ(std::get<float>(Stored("ViewDistance")), 2.5f);
}

// The system's store, except that no value can be written, as a full disk would make it.
class TReadOnlyStore : public platform::TRegistryStore {
 public:
  explicit TReadOnlyStore(platform::TRegistryStore& aStore) : fStore(&aStore) {}
  TQuery QueryValue(platform::TRegistryRoot aRoot, const std::string& aPath,
                    const std::string& aName, platform::TRegistryValue& aValue) override {
    return fStore->QueryValue(aRoot, aPath, aName, aValue);
  }
  bool CreateKey(platform::TRegistryRoot aRoot, const std::string& aPath) override {
    return fStore->CreateKey(aRoot, aPath);
  }
  bool SetValue(platform::TRegistryRoot, const std::string&, const std::string&,
                const platform::TRegistryValue&) override {
    return false;
  }
  std::string LastError() const override { return "No space left on device"; }

 private:
  platform::TRegistryStore* fStore;
};

TEST_F(OptionsFormErrorsTest, ASaveThatFailsIsShownAndTheWindowStillCloses) {
  TReadOnlyStore readOnly(machine.Store());
  store = &readOnly;
  TfrmOptions& f = Open();
  f.Show();
  ::testing::internal::CaptureStderr();
  f.Close();
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(f.Visible());
  EXPECT_NE(shown.find("QuillmarScreensaver\" for write"), std::string::npos) << shown;
}

}  // namespace
}  // namespace qm::options
