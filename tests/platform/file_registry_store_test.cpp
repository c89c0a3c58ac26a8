#include "platform/posix/registry_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/registry.h"
#include "data/registry_value.h"

namespace qm::platform::posix {
namespace {

using Root = TRegistryRoot;

class FileRegistryStoreTest : public ::testing::Test {
 protected:
  FileRegistryStoreTest() {
    char pattern[] = "/tmp/quillmar-files-XXXXXX";
    folder = mkdtemp(pattern);
    userFile = folder + "/config/quillmar-mobiles/settings.reg";
    machineFile = folder + "/machine.reg";
    store = CreateRegistryStore(userFile, machineFile,
                                [this](const std::string& aText) { reports.push_back(aText); });
  }
  ~FileRegistryStoreTest() override { std::filesystem::remove_all(folder); }

  static void Write(const std::string& aFile, const std::string& aText) {
    std::filesystem::create_directories(std::filesystem::path(aFile).parent_path());
    std::ofstream(aFile) << aText;
  }
  static std::string Read(const std::string& aFile) {
    std::ifstream in(aFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder, userFile, machineFile;
  std::vector<std::string> reports;
  std::unique_ptr<TRegistryStore> store;
};

TEST_F(FileRegistryStoreTest, ReadsTheExportFormat) {
  Write(machineFile,
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "; the data locations\n"
        "[HKEY_LOCAL_MACHINE\\Software\\ardyn\\QuillmarScreensaver]\n"
        "\"DataPath\"=\"C:\\\\Data\\\\ \\\"quoted\\\"\"\n"
        "\"Count\"=dword:0000002a\n"
        "\"Half\"=hex:00,00,\\\n"
        "  00,3f\n"
        "\"Big\"=hex(b):05,00,00,00,01,00,00,00\n"
        "@=\"default\"\n");
  data::TRegistry registry(*store);
  const std::string key = "Software\\ardyn\\QuillmarScreensaver";
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, key, "DataPath"), "C:\\Data\\ \"quoted\"");
  EXPECT_EQ(
      registry.ReadString(Root::rkLocalMachine, "software\\ARDYN\\quillmarscreensaver", "datapath"),
      "C:\\Data\\ \"quoted\"");
  EXPECT_EQ(registry.ReadInteger(Root::rkLocalMachine, key, "Count", 0), 42);
  EXPECT_EQ(registry.ReadSingle(Root::rkLocalMachine, key, "Half", 0), 0.5f);
  EXPECT_EQ(registry.ReadInteger(Root::rkLocalMachine, key, "Big", 0), 5);
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, key, ""), "default");
  // A key above a section exists; the user's root has nothing.
  TRegistryValue value;
  EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "Software\\ardyn", "x", value),
            TRegistryStore::TQuery::qValueMissing);
  EXPECT_EQ(store->QueryValue(Root::rkCurrentUser, key, "x", value),
            TRegistryStore::TQuery::qKeyMissing);
  EXPECT_TRUE(reports.empty());
}

TEST_F(FileRegistryStoreTest, WritesReplaceTheFileWholeAndReadBack) {
  data::TRegistry registry(*store);
  registry.WriteString(Root::rkCurrentUser, "Software\\a", "Name", "Dé \"x\" \\");
  registry.WriteInteger(Root::rkCurrentUser, "Software\\a", "N", -2);
  registry.WriteSingle(Root::rkCurrentUser, "Software\\a", "S", 0.5f);
  EXPECT_EQ(Read(userFile),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\a]\n"
            "\"Name\"=\"Dé \\\"x\\\" \\\\\"\n"
            "\"N\"=dword:fffffffe\n"
            "\"S\"=hex:00,00,00,3f\n");
  EXPECT_EQ(registry.ReadString(Root::rkCurrentUser, "Software\\a", "Name"), "Dé \"x\" \\");
  // Nothing but the file itself is left in its folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(userFile).parent_path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(FileRegistryStoreTest, AFileThatDoesNotParseIsKeptAsideOnce) {
  const std::string broken =
      "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\S]\n\"A\"=dword:12\n";
  Write(userFile, broken);
  data::TRegistry registry(*store);
  EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("could not be read; it was kept as"), std::string::npos) << reports[0];
  EXPECT_EQ(Read(userFile + ".bad"), broken);
  EXPECT_FALSE(std::filesystem::exists(userFile));
  EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
  EXPECT_EQ(reports.size(), 1u);
  // The next write starts a fresh file.
  registry.WriteInteger(Root::rkCurrentUser, "S", "A", 3);
  EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 3);
}

TEST_F(FileRegistryStoreTest, AUserFileThatIsThereButCannotBeReadIsToldOnce) {
  const std::string kept =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S]\n\"A\"=dword:00000002\n";
  struct {
    const char* name;
    std::function<void()> arrange;
    std::string reason;
    bool needsUnprivileged;
  } const kCases[] = {
      {"a folder in its place", [&] { Write(userFile + "/inside.reg", kept); }, "Is a directory",
       false},
      {"no permission to read",
       [&] {
         Write(userFile, kept);
         chmod(userFile.c_str(), 0);
       },
       "Permission denied", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.needsUnprivileged && geteuid() == 0) {
      continue;  // the superuser reads any file
    }
    std::filesystem::remove_all(std::filesystem::path(userFile).parent_path());
    reports.clear();
    store = CreateRegistryStore(userFile, machineFile,
                                [this](const std::string& aText) { reports.push_back(aText); });
    c.arrange();
    data::TRegistry registry(*store);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
    ASSERT_EQ(reports.size(), 1u) << "told once, not at every read";
    EXPECT_EQ(reports[0], "The settings file \"" + userFile + "\" could not be read (" + c.reason +
                              "); the settings start from their defaults.");
    EXPECT_FALSE(std::filesystem::exists(userFile + ".bad")) << "nothing is moved";
  }
  // A folder is not replaced by a write: the write fails and what is inside stays.
  std::filesystem::remove_all(std::filesystem::path(userFile).parent_path());
  Write(userFile + "/inside.reg", kept);
  data::TRegistry registry(*store);
  EXPECT_THROW(registry.WriteInteger(Root::rkCurrentUser, "S", "A", 3), data::ERegistryError);
  EXPECT_TRUE(std::filesystem::is_directory(userFile));
  EXPECT_EQ(Read(userFile + "/inside.reg"), kept);
}

TEST_F(FileRegistryStoreTest, AMachineFileThatDoesNotParseIsToldOnceAndLeftAsItIs) {
  const std::string broken =
      "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n\"DataPath\"=\"/data\n";
  Write(machineFile, broken);
  TRegistryValue value;
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "K", "DataPath", value),
              TRegistryStore::TQuery::qKeyMissing);
  }
  EXPECT_EQ(reports, std::vector<std::string>{"The settings file \"" + machineFile +
                                              "\" could not be read; it was left as it is and "
                                              "none of its settings are used."});
  EXPECT_EQ(Read(machineFile), broken) << "the installation's file is never moved";
  EXPECT_FALSE(std::filesystem::exists(machineFile + ".bad"));
  // Mended, it is read again; a later fault is told again.
  Write(machineFile,
        "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n\"DataPath\"=\"/data\"\n");
  data::TRegistry registry(*store);
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, "K", "DataPath"), "/data");
  Write(machineFile, broken);
  EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "K", "DataPath", value),
            TRegistryStore::TQuery::qKeyMissing);
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FileRegistryStoreTest, AWriteThatCannotBeStoredRaisesTheWriteError) {
  Write(machineFile, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n");
  std::filesystem::remove_all(folder);  // nothing can be written there now
  std::ofstream(folder) << "a file where the folder was";
  data::TRegistry registry(*store);
  try {
    registry.WriteInteger(Root::rkLocalMachine, "K", "V", 1);
    FAIL() << "no error";
  } catch (const data::ERegistryError& e) {
    EXPECT_EQ(e.Message(), "Unable to open key \"HKEY_LOCAL_MACHINE\\K\" for write");
  }
  std::filesystem::remove(folder);
}

}  // namespace
}  // namespace qm::platform::posix
