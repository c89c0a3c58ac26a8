/*
 * Tests the data module: where it finds its folders, what its catalogues list, how it keeps
 * designs and what it reports when something cannot be read. The fixture supplies a temporary data
 * folder, machine settings and a fixed display mode. A test arranges these first and then calls
 * Create, because the catalogues and startup checks are done while the module is created. Errors
 * passed to the handler collect in shown, while StartupProblem holds the advice for the user, and
 * the two are checked separately. The last test does without the fixture and builds the real
 * models from the build tree's settings.
 */
#include "data/data_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/strings.h"
#include "designs/design_generator.h"
#include "designs/design_reader.h"
#include "designs/design_writer.h"
#include "models/mobile_model.h"
#include "platform/file_system.h"
#include "platform/fixed_display_settings.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/scene.h"
#include "settings/settings_store.h"
#include "support/recorded_display_settings.h"
#include "support/temp_folder.h"
#include "support/test_file_attributes.h"
#include "support/test_machine_settings.h"
#include "support/test_paths.h"

namespace qm::data {
namespace {

using platform::PathDelimiter;
using qm::testing::HiddenName;
using qm::testing::TTempFolder;
using qm::testing::TTestMachineSettings;
using settings::kSettingsKey;

// The key with its root in front, as the registry error messages spell it.
const std::string kKeyName = std::string("HKEY_LOCAL_MACHINE\\") + kSettingsKey;

// Takes its argument by value and sorts the copy, so checks that use it do not depend on the order
// in which a folder is listed.
std::vector<std::string> Sorted(std::vector<std::string> aNames) {
  std::sort(aNames.begin(), aNames.end());
  return aNames;
}

// GoogleTest builds a new fixture for each test, so folders, settings and messages do not carry
// over between tests. They do carry over between the cases of a loop within one test, which is why
// such loops reset them.
class DataModuleTest : public ::testing::Test {
 protected:
  // This single mode is what the catalogue test expects to find as "1024x768" after the "<
  // Original >" entry.
  DataModuleTest() {
    platform::TDisplayMode mode;
    mode.PelsWidth = 1024;
    mode.PelsHeight = 768;
    mode.BitsPerPel = 32;
    mode.DisplayFrequency = 60;
    display = platform::CreateFixedDisplaySettings(mode);
  }

  // Writes both locations as valid values. Tests that need a broken setting call this first and
  // then remove or overwrite one, since the last write counts.
  void SetLocations() {
    machine.SetString("DataPath", data.Name());
    machine.SetString("ODEPath", qm::testing::OdeFolder());
  }

  // Reads the fixture's fields at the moment of the call, so a change to display, installFolders
  // or userDesignsDir only reaches modules created afterwards. The module goes on reading the
  // registry after its creation and the error handler captures this, so a module must not outlive
  // the fixture.
  std::unique_ptr<TdatMobile> Create() {
    TdatMobileEnvironment environment;
    environment.registry = &machine.Store();
    environment.display = display.get();
    environment.physicsLibraryFileName = qm::testing::OdeFileName();
    environment.machineSettingsPlace = machine.Place();
    environment.showError = [this](const Exception& e) { shown.push_back(e.Report()); };
    environment.installFolders = installFolders;
    environment.userDesignsDir = userDesignsDir;
    return std::make_unique<TdatMobile>(environment);
  }

  TTempFolder data;
  // None by default: the test program's own folder may hold a physics library.
  std::vector<std::string> installFolders;
  // The user's designs folder, with its trailing delimiter; none when empty.
  std::string userDesignsDir;
  TTestMachineSettings machine;
  std::unique_ptr<platform::TDisplaySettings> display;
  std::vector<std::string> shown;
};

// The designs of the data folder and of the user's folder, by name and sorted without regard to
// case: a design that cannot be read is listed (it is refused when chosen), the user's of a
// shipped design's name (in another case) takes its place, and what is no .mobile file is not
// listed.
TEST_F(DataModuleTest, TheDesignsOfBothFoldersAreListedByName) {
  SetLocations();
  const std::string good = "name = \"Good\"\n";
  data.Write("Mobiles/Designs/Harbour.mobile", good);
  data.Write("Mobiles/Designs/orchard.mobile", good);
  data.Write("Mobiles/Designs/Notes.txt", "not a design");
  // A folder whose name ends like a design's; it must not be listed as one.
  data.MakeFolder("Mobiles/Designs/Folder.mobile");
  TTempFolder user;
  user.Write("designs/HARBOUR.mobile", good);
  user.Write("designs/Broken.mobile", "[arm.a]\nleft = 1\n");
  user.Write("designs/Mine.mobile.bak", good);
  const struct {
    const char* what;
    bool withUser;
    std::vector<std::string> names;
  } kCases[] = {
      {"without a user's folder", false, {"Harbour", "orchard"}},
      {"with the user's folder", true, {"Broken", "HARBOUR", "orchard"}},
  };
  const std::string d(1, PathDelimiter());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The path ends with the delimiter, as the module expects of this folder; the empty string
    // means there is no user's folder.
    userDesignsDir = c.withUser ? user.Path("designs") + d : "";
    const auto module = Create();
    EXPECT_EQ(module->MobileDesignNames(), c.names);
    // The name is looked up without regard to case, but the path returned has the file's own
    // spelling: "Orchard" gives orchard.mobile.
    EXPECT_EQ(module->MobileDesignFileName("Orchard"), data.Path("Mobiles/Designs/orchard.mobile"));
    EXPECT_EQ(module->MobileDesignFileName("harbour"),
              c.withUser ? user.Path("designs/HARBOUR.mobile")
                         : data.Path("Mobiles/Designs/Harbour.mobile"));
    // An unknown name gives an empty string, not an exception. Notes.txt has the wrong extension,
    // and Mine.mobile.bak only has .mobile in the middle of its name.
    EXPECT_EQ(module->MobileDesignFileName("Notes"), "");
    EXPECT_EQ(module->MobileDesignFileName("Mine"), "");
  }
  // The streamed part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// Keep: a new file in the user's folder (made where missing) whose name no design has, which
// reads back as the design and joins the list; without a folder, or where it cannot be made, a
// message that names it.
TEST_F(DataModuleTest, KeepWritesANewDesignOfTheUsersThatReadsBack) {
  SetLocations();
  // Takes the name that the generator gives to design 5, so that the first design kept already
  // meets a name in use.
  data.Write("Mobiles/Designs/Generated 5.mobile", "name = \"Shipped\"\n");
  TTempFolder user;
  const std::string d(1, PathDelimiter());
  // Neither "new" nor "designs" exists yet, so keeping has to make both levels.
  userDesignsDir = user.Path("new/designs") + d;
  const auto module = Create();
  designs::TMobileDesign design = designs::GenerateDesign(5);
  ASSERT_EQ(design.name, "Generated 5");
  // The same design is kept twice: "Generated 5" is taken by the shipped file, which leads to
  // "(2)", and the second call finds that taken too and goes on to "(3)".
  const std::string first = module->KeepMobileDesign(design);
  const std::string second = module->KeepMobileDesign(design);
  EXPECT_EQ(first, "Generated 5 (2)") << "the shipped design has the generator's name";
  EXPECT_EQ(second, "Generated 5 (3)");
  // The same module lists the new designs, without being created again.
  EXPECT_EQ(module->MobileDesignNames(),
            (std::vector<std::string>{"Generated 5", "Generated 5 (2)", "Generated 5 (3)"}));
  const std::string file = module->MobileDesignFileName(first);
  EXPECT_EQ(file, userDesignsDir + "Generated 5 (2).mobile");
  const designs::TMobileDesign kept = designs::LoadMobileDesign(file);
  // The kept design bears the name it was given on keeping, so the expected one is renamed before
  // the two are compared.
  design.name = first;
  // The expected design also goes through one writing and reading, so anything the text form
  // changes is changed on both sides and does not count as a difference.
  EXPECT_EQ(designs::WriteMobileDesign(kept), designs::WriteMobileDesign(designs::ReadMobileDesign(
                                                  designs::WriteMobileDesign(design), "kept")));

  // Two folders that cannot serve: none at all, and one whose path leads through the plain file
  // "a-file", in which no folder can be made.
  for (const std::string& folder : {std::string(), user.Write("a-file", "x") + d + "designs" + d}) {
    SCOPED_TRACE("the folder \"" + folder + "\"");
    userDesignsDir = folder;
    const auto without = Create();
    try {
      without->KeepMobileDesign(design);
      // Reached only when no exception was thrown.
      ADD_FAILURE() << "kept";
    } catch (const Exception& e) {
      // Searching backwards from position 0 can only match at the start, so this checks that the
      // message begins with these words.
      EXPECT_EQ(e.Message().rfind("The mobile cannot be kept", 0), 0u) << e.Message();
      if (!folder.empty()) {
        EXPECT_NE(e.Message().find(folder), std::string::npos) << e.Message();
      }
    }
  }
}

// One module serves all cases while the setting changes under it, so a folder name stored at
// creation would fail from the first case on.
TEST_F(DataModuleTest, FolderNamesAreFormedFromTheDataPathAtEveryRead) {
  SetLocations();
  const auto module = Create();
  const std::string d(1, PathDelimiter());
  // The delimiter of the other system: a backslash where paths use "/", and "/" where they use a
  // backslash.
  const std::string other = PathDelimiter() == '/' ? "\\" : "/";
  const std::string base = d + "Data";
  // With "/" as the delimiter, "/Data" and "/Data/" both give "/Data/", and an empty path gives
  // "/". "/Data\" gets a "/" added after its backslash.
  struct {
    std::string dataPath;
    std::string dataDir;
  } const kCases[] = {
      {base, base + d},
      {base + d, base + d},
      {"", d},
      {base + other, base + other + d},  // only the system's delimiter counts
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("DataPath " + c.dataPath);
    machine.SetString("DataPath", c.dataPath);
    EXPECT_EQ(module->DataDir(), c.dataDir);
    EXPECT_EQ(module->DocsDir(), c.dataDir + "Documents" + d);
    EXPECT_EQ(module->EnvironmentDir(), c.dataDir + "Environment" + d);
    EXPECT_EQ(module->SkyBoxesDir(), c.dataDir + "Environment" + d + "SkyBoxes" + d);
    EXPECT_EQ(module->BgImagesDir(), c.dataDir + "Environment" + d + "BgImages" + d);
    EXPECT_EQ(module->MobilesDir(), c.dataDir + "Mobiles" + d);
    EXPECT_EQ(module->GetMobileMeshFileName("Calvane", "Wing.obj"),
              c.dataDir + "Mobiles" + d + "Calvane" + d + "Models" + d + "Wing.obj");
    // A model name that already ends with the delimiter must not lead to a doubled one.
    EXPECT_EQ(module->GetMobileMeshFileName("Ondrel" + d, "Wing8.obj"),
              c.dataDir + "Mobiles" + d + "Ondrel" + d + "Models" + d + "Wing8.obj");
  }
  // The library's path follows the same rule: with or without the trailing delimiter the result is
  // the same.
  for (const std::string& odePath : {base, base + d}) {
    machine.SetString("ODEPath", odePath);
    EXPECT_EQ(module->PhysicsLibraryFileName(), base + d + qm::testing::OdeFileName());
  }
}

TEST_F(DataModuleTest, HelpDocumentsFollowTheLanguageExactly) {
  SetLocations();
  const auto module = Create();
  const std::string docs = module->DocsDir();
  // Languages must match to the letter: lower case or a trailing space gives no document. The
  // French name is written in UTF-8 and split into two literals, because a hex escape takes in all
  // hex digits that follow and would swallow the "a" of "ais".
  const std::map<std::string, std::string> kCases = {
      {"Dansk", docs + "Help_da.pdf"},
      {"Deutsch", docs + "Help_de.pdf"},
      {"English", docs + "Help_en.pdf"},
      {"Fran\xC3\xA7"
       "ais",
       docs + "Help_fr.pdf"},
      {"Italiano", docs + "Help_it.pdf"},
      {"english", ""},
      {"English ", ""},
      {"Klingon", ""},
      {"", ""},
  };
  for (const auto& [language, document] : kCases) {
    module->SetLanguage(language);
    EXPECT_EQ(module->GetHelpFileName(), document) << "\"" << language << "\"";
  }
}

TEST_F(DataModuleTest, CataloguesListTheDataDirectory) {
  data.Write("Environment/BgImages/Wall_Grey.jpg", "jpeg");
  data.Write("Environment/BgImages/Wall_Blue.png", "png");
  // Only the last extension is cut off for display, so "a.b.jpg" becomes "a.b", and ".jpg" is left
  // with an empty name.
  data.Write("Environment/BgImages/a.b.jpg", "jpeg");
  data.Write("Environment/BgImages/.jpg", "jpeg");
  data.MakeFolder("Environment/BgImages/Old");
  data.MakeFolder("Environment/SkyBoxes/Serenity");
  data.MakeFolder("Environment/SkyBoxes/Alpine");
  // Locked has an attribute besides that of a directory and Secret is hidden; neither is expected
  // among the skyboxes, and nor is the plain file readme.txt.
  qm::testing::AddAttributeBesidesDirectory(data.MakeFolder("Environment/SkyBoxes/Locked"));
  qm::testing::MakeHidden(data.MakeFolder("Environment/SkyBoxes/" + HiddenName("Secret")));
  data.Write("Environment/SkyBoxes/readme.txt", "not a skybox");
  SetLocations();
  // A known seed, so that the check at the end can tell whether creation seeded the generator
  // again.
  RandomGenerator().SetSeed(4242);

  const auto module = Create();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(module->StartupProblem(), "");
  EXPECT_EQ(module->MobileModelNames(),
            (std::vector<std::string>{"Calvane", "Pellar", "Stellor", "Ondrel"}));

  // What each entry of the image folder should be shown as. The subfolder Old is expected too:
  // this catalogue does not leave folders out.
  const std::map<std::string, std::string> kDisplayNames = {
      {"Wall_Grey.jpg", "Wall_Grey"},
      {"Wall_Blue.png", "Wall_Blue"},
      {"a.b.jpg", "a.b"},
      {".jpg", ""},
      {"Old", "Old"},
  };
  // Both sizes are asserted, not just expected, because the loop uses one index for both lists.
  ASSERT_EQ(module->BgImageFileNames().size(), kDisplayNames.size());
  ASSERT_EQ(module->BgImages().size(), module->BgImageFileNames().size());
  for (size_t i = 0; i < module->BgImages().size(); ++i) {
    const std::string& file = module->BgImageFileNames()[i];
    // Stops the test on an unexpected file, since at() below would throw for a name that is not in
    // the map.
    ASSERT_EQ(kDisplayNames.count(file), 1u) << file;
    EXPECT_EQ(module->BgImages()[i], kDisplayNames.at(file)) << "entry " << i;
  }
  EXPECT_EQ(Sorted(module->SkyBoxes()), Sorted({"Serenity", "Alpine"}));

  ASSERT_NE(module->ScreenModes(), nullptr);
  EXPECT_EQ(module->ScreenModesNames(), (std::vector<std::string>{"< Original >", "1024x768"}));
  // Index 0 is "< Original >", so no mode change is asked for at the start.
  EXPECT_EQ(module->ActScreenMode(), 0);
  EXPECT_FALSE(module->DoModeChange());
  EXPECT_EQ(module->Language(), "");
  EXPECT_NE(RandomGenerator().Seed(), 4242u) << "seeded from the clock";
}

TEST_F(DataModuleTest, MissingFoldersGiveEmptyCataloguesWithoutAMessage) {
  SetLocations();
  // The data folder itself exists and its setting is readable; only the folders inside it are
  // missing, which counts as an empty catalogue and not as an error.
  const auto module = Create();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(module->BgImages().empty());
  EXPECT_TRUE(module->BgImageFileNames().empty());
  EXPECT_TRUE(module->SkyBoxes().empty());
  EXPECT_EQ(module->StartupProblem(), "");
}

TEST_F(DataModuleTest, AnUnreadableLocationEndsTheCreationWithItsMessage) {
  data.Write("Environment/BgImages/Wall_Grey.jpg", "jpeg");
  data.MakeFolder("Environment/SkyBoxes/Serenity");
  // Each case damages one setting. dataPathFails tells which location is hit, and so how far the
  // creation got before it ended.
  struct {
    const char* name;
    std::function<void()> arrange;
    std::string message;
    bool dataPathFails;
  } const kCases[] = {
      {"no DataPath", [&] { machine.Remove("DataPath"); },
       "ERegistryError : Unable to open key \"" + kKeyName + "\" and access value \"DataPath\"",
       true},
      {"no key", [&] { machine.RemoveKey(); },
       "ERegistryError : Unable to open key \"" + kKeyName + "\" for read", true},
      {"DataPath a number", [&] { machine.SetDWord("DataPath", 1); },
       "ERegistryError : \"" + kKeyName + "\\DataPath\" is of wrong kind or size", true},
      {"no ODEPath", [&] { machine.Remove("ODEPath"); },
       "ERegistryError : Unable to open key \"" + kKeyName + "\" and access value \"ODEPath\"",
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Restores what the case before removed or overwrote; only then does arrange do its own
    // damage.
    SetLocations();
    c.arrange();
    shown.clear();
    RandomGenerator().SetSeed(4242);
    const auto module = Create();
    EXPECT_EQ(shown, std::vector<std::string>{c.message}) << "shown once, as it is";
    EXPECT_EQ(module->MobileModelNames().size(), 4u);
    EXPECT_EQ(RandomGenerator().Seed(), 4242u) << "the creation ended before the seeding";
    const std::string setting = c.dataPathFails ? "\"DataPath\"" : "\"ODEPath\"";
    EXPECT_NE(module->StartupProblem().find(setting), std::string::npos)
        << module->StartupProblem();
    EXPECT_NE(module->StartupProblem().find(machine.Place()), std::string::npos);
    // The two halves show the order of the creation: a failing DataPath leaves catalogues and
    // display modes empty, while a failing ODEPath comes after both have been read.
    if (c.dataPathFails) {
      EXPECT_TRUE(module->BgImages().empty());
      EXPECT_TRUE(module->SkyBoxes().empty());
      EXPECT_EQ(module->ScreenModes(), nullptr);
      EXPECT_TRUE(module->ScreenModesNames().empty());
    } else {
      EXPECT_EQ(module->BgImageFileNames(), std::vector<std::string>{"Wall_Grey.jpg"});
      EXPECT_EQ(module->SkyBoxes(), std::vector<std::string>{"Serenity"});
      EXPECT_NE(module->ScreenModes(), nullptr);
    }
  }
}

TEST_F(DataModuleTest, WithoutTheMachineKeysLocationsTheFirstInstallFolderThatHoldsThemIsTaken) {
  data.MakeFolder("Mobiles");
  // The machine key's DataPath names another data folder, so that its winning shows.
  const TTempFolder installed;
  installed.MakeFolder("Mobiles");
  const TTempFolder empty;
  // A folder with a file named "Mobiles" holds no data files.
  const TTempFolder notData;
  notData.Write("Mobiles", "a file");
  const std::string d(1, PathDelimiter());
  // Install folders are passed with a trailing delimiter and DataDir returns one, so the expected
  // strings are built the same way.
  const auto slash = [&](const std::string& aFolder) {
    return IncludeTrailingDelimiter(aFolder, PathDelimiter());
  };
  const std::string ode = slash(qm::testing::OdeFolder());
  const std::string library = ode + qm::testing::OdeFileName();
  const std::string noDataPath =
      "ERegistryError : Unable to open key \"" + kKeyName + "\" and access value \"DataPath\"";
  // In the first case the empty folder and the one with a file named "Mobiles" are passed over,
  // and the third gives the data. The library is looked for separately and comes from the last
  // folder. A DataPath of the wrong kind counts as present, so the search does not take over and
  // the error is reported.
  struct {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> folders;
    std::string dataDir;  // empty: the creation ends with the message
    std::string message;
  } const kCases[] = {
      {"neither value: each from the first folder that holds it",
       [&] {
         machine.Remove("DataPath");
         machine.Remove("ODEPath");
       },
       {slash(empty.Name()), slash(notData.Name()), slash(data.Name()), ode},
       slash(data.Name()),
       ""},
      {"no key at all",
       [&] { machine.RemoveKey(); },
       {ode, slash(data.Name())},
       slash(data.Name()),
       ""},
      {"the machine key's DataPath wins over a folder",
       [&] { machine.Remove("ODEPath"); },
       {slash(notData.Name()), slash(data.Name()), ode},
       slash(installed.Name()),
       ""},
      {"no folder holds the data",
       [&] { machine.Remove("DataPath"); },
       {slash(empty.Name()), slash(notData.Name()), ode},
       "",
       noDataPath},
      {"a DataPath of the wrong kind is not passed over",
       [&] { machine.SetDWord("DataPath", 1); },
       {slash(data.Name()), ode},
       "",
       "ERegistryError : \"" + kKeyName + "\\DataPath\" is of wrong kind or size"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetLocations();
    // Replaces the DataPath that SetLocations wrote. This has to come before arrange, or it would
    // undo the removal that most cases rest on.
    machine.SetString("DataPath", installed.Name());
    c.arrange();
    installFolders = c.folders;
    shown.clear();
    const auto module = Create();
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty()) << shown.front();
      EXPECT_EQ(module->DataDir(), c.dataDir);
      EXPECT_EQ(module->PhysicsLibraryFileName(), library);
      EXPECT_EQ(module->StartupProblem(), "") << "the library found was loaded";
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{c.message});
    }
  }
}

TEST_F(DataModuleTest, APhysicsLibraryThatCannotBeLoadedIsToldNotRaised) {
  // A library that is not there, and one that is there but damaged: the advice does not call
  // a damaged library one that cannot be found. (What the loader says of a damaged file is
  // physics_tests' matter: here another library may be loaded in the process already.)
  struct {
    const char* name;
    const char* content;  // nullptr: no file
    const char* told;     // nullptr: whatever the loader says
    const char* advice;
  } const kCases[] = {
      {"missing", nullptr, "\" does not exist", "cannot find its physics library"},
      {"damaged", "no library at all", nullptr, "cannot use its physics library"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetLocations();
    const std::string folder = std::string("physics-") + c.name;
    // Each case has its own folder, so the damaged file of one cannot turn up in another.
    machine.SetString("ODEPath", data.MakeFolder(folder));
    if (c.content != nullptr) {
      // A first module is created just to learn the library's full path. The stream is a
      // temporary, so the file is written and closed at the end of this statement, before the
      // module under test is created.
      std::ofstream(Create()->PhysicsLibraryFileName(), std::ios::binary) << c.content;
    }
    // Set only now, because the module created above may have seeded the generator itself.
    RandomGenerator().SetSeed(4242);
    shown.clear();
    const auto module = Create();
    // A library that fails to load does not reach the error handler; it is told through
    // StartupProblem alone.
    EXPECT_TRUE(shown.empty());
    const std::string& problem = module->StartupProblem();
    if (c.told != nullptr) {
      // told starts with the closing quotation mark, so the search text is the quoted path
      // followed by "does not exist".
      EXPECT_NE(problem.find("\"" + module->PhysicsLibraryFileName() + c.told), std::string::npos)
          << problem;
    }
    EXPECT_NE(problem.find(c.advice), std::string::npos) << problem;
    EXPECT_NE(problem.find("\"ODEPath\""), std::string::npos) << problem;
    // The placeholder for the details must have been filled in.
    EXPECT_EQ(problem.find("%1"), std::string::npos) << problem;
    EXPECT_NE(RandomGenerator().Seed(), 4242u) << "the creation went on";
  }
}

#ifndef _WIN32
TEST_F(DataModuleTest, AMachineFileThatDoesNotParseIsToldAndKeptAndTheKeyIsMissing) {
  SetLocations();
  // No header: no settings file at all.
  const std::string broken = "[HKEY_LOCAL_MACHINE\\" + std::string(kSettingsKey) +
                             "]\n\"DataPath\"=\"" + data.Name() + "\"\n";
  // Written as raw text after SetLocations, so it replaces the valid settings with a file that
  // names a DataPath but lacks the header.
  machine.WriteFileText(broken);
  const auto module = Create();
  // The report quotes the first 40 characters of the first line and then three dots, so the test
  // counts on the key's line being longer than that.
  EXPECT_EQ(machine.Reports(),
            std::vector<std::string>{"The file \"" + machine.FileName() +
                                     "\" is not a settings file: its first line is \"" +
                                     broken.substr(0, 40) +
                                     "...\", where \"Windows Registry Editor Version 5.00\" "
                                     "belongs; it was left as it is and none of its settings are "
                                     "used."})
      << "told once, though the creation reads it more than once";
  // None of the file's settings are used, so creation ends just as it does when the key is missing
  // altogether.
  EXPECT_EQ(shown, std::vector<std::string>{"ERegistryError : Unable to open key \"" + kKeyName +
                                            "\" for read"});
  EXPECT_NE(module->StartupProblem().find("\"DataPath\""), std::string::npos)
      << module->StartupProblem();
  EXPECT_NE(module->StartupProblem().find(machine.Place()), std::string::npos);
  std::ifstream in(machine.FileName());
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, broken) << "the installation's file is left for its owner to mend";
  // The file is not set aside under another name either.
  EXPECT_FALSE(platform::FileExists(machine.FileName() + ".bad"));
}
#endif

TEST_F(DataModuleTest, DisplayModesThatCannotBeReadEndTheCreationWithTheSystemsReason) {
  SetLocations();
  auto recorded = std::make_unique<qm::testing::TRecordedDisplaySettings>();
  recorded->readable = false;
  // Has to be replaced before Create, which passes on the pointer held at that moment.
  display = std::move(recorded);
  RandomGenerator().SetSeed(4242);
  const auto module = Create();
  // The handler's report starts with the exception's class; StartupProblem below has the bare
  // message and then says what could not be read.
  EXPECT_EQ(shown, std::vector<std::string>{"EOSError : The parameter is incorrect."});
  EXPECT_EQ(module->StartupProblem(),
            "The parameter is incorrect.\n\nThe display modes could not be read.");
  EXPECT_EQ(module->ScreenModes(), nullptr);
  EXPECT_TRUE(module->ScreenModesNames().empty());
  EXPECT_EQ(RandomGenerator().Seed(), 4242u) << "the creation ended before the seeding";
  // What was read before the display modes is there.
  EXPECT_EQ(module->MobileModelNames().size(), 4u);
}

TEST_F(DataModuleTest, FolderPropertiesRaiseWhenTheDataPathGoes) {
  SetLocations();
  const auto module = Create();
  // Removed after a creation that succeeded: the folder names need the setting each time they are
  // asked for.
  machine.Remove("DataPath");
  EXPECT_THROW(module->DataDir(), registry::ERegistryError);
  EXPECT_THROW(module->BgImagesDir(), registry::ERegistryError);
  EXPECT_THROW(module->GetMobileMeshFileName("Calvane", "Wing.obj"), registry::ERegistryError);
  module->SetLanguage("English");
  EXPECT_THROW(module->GetHelpFileName(), registry::ERegistryError);
  // A language without a help document gets its empty answer before any folder name is formed, so
  // the missing DataPath does not matter here.
  module->SetLanguage("Esperanto");
  EXPECT_EQ(module->GetHelpFileName(), "") << "the registry is not read for other languages";
}

// The build tree's own settings name the repository's data directory and the physics library
// of the build: every model builds from them and moves.
TEST(DataModuleBuildTreeTest, AllFourModelsBuildFromTheRealDataDirectory) {
  // The store and the display are declared before the module, so they are destroyed after it; the
  // environment only holds pointers to them.
  const auto store = qm::testing::CreateBuildTreeSettingsStore();
  platform::TDisplayMode mode;
  mode.PelsWidth = 800;
  mode.PelsHeight = 600;
  const auto display = platform::CreateFixedDisplaySettings(mode);
  std::vector<std::string> shown;
  TdatMobileEnvironment environment;
  environment.registry = store.get();
  environment.display = display.get();
  environment.physicsLibraryFileName = qm::testing::OdeFileName();
  environment.showError = [&](const Exception& e) { shown.push_back(e.Report()); };
  TdatMobile module(environment);
  // Asserted because without the data and the physics library the models below could not be built.
  ASSERT_TRUE(shown.empty()) << shown.front();
  ASSERT_EQ(module.StartupProblem(), "");

  scenegraph::TGLScene scene;
  scenegraph::TGLDummyCube root;
  scene.Objects().AddChild(&root);
  // The number of objects each model must report once it is built.
  const struct {
    models::TMobileModel model;
    int objects;
  } kModels[] = {{models::mmCalvane, 13},
                 {models::mmPellar, 24},
                 {models::mmStellor, 12},
                 {models::mmOndrel, 23}};
  for (const auto& [model, objects] : kModels) {
    // The model's value serves as an index, so the list of names must keep the order of the
    // enumeration.
    SCOPED_TRACE(module.MobileModelNames()[model]);
    // The mobile lives for one pass of the loop, so each is gone before the next is built under
    // the same root, and the last before the root and scene.
    const auto mobile = models::CreateMobileModel(model, &module, &scene, &root);
    EXPECT_EQ(mobile->ObjectCount(), objects);
    // A hundred steps of 0.01 make 1.0 of simulated time.
    for (int step = 0; step < 100; ++step) {
      mobile->StepSimulation(0.01);
    }
    // Checked while the mobile still exists, as its parts hang below the root.
    EXPECT_GT(root.Count(), 0);
  }
}

}  // namespace
}  // namespace qm::data
