/*
 * Checks a registry store that keeps its values in two text files in the registry export format,
 * one for the current user and one for the local machine. The tests put bytes into those files,
 * read and write through a TRegistry or ask the store directly, then compare the values, the
 * resulting file text and the messages the store reported. A user file that does not parse is
 * moved aside, while a machine file in the same state stays where it is. Several tests change a
 * file under a living store, which must then answer from the new contents.
 */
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
#include <utility>
#include <vector>

#include "base/utf.h"
#include "registry/registry.h"
#include "registry/registry_value.h"

namespace qm::platform::posix {
namespace {

using Root = TRegistryRoot;

// Gives each test a temporary folder of its own and a store on two paths inside it. Neither file
// exists at first, so a test that writes none starts from empty settings. What the store reports
// is collected in a list, which lets tests check both the wording and how often something was
// told.
class FileRegistryStoreTest : public ::testing::Test {
 protected:
  FileRegistryStoreTest() {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/quillmar-files-XXXXXX";
    folder = mkdtemp(pattern);
    // The two folders above the user's file are not made here; the first write through the store
    // has to create them.
    userFile = folder + "/config/quillmar-mobiles/settings.reg";
    machineFile = folder + "/machine.reg";
    store = CreateRegistryStore(userFile, machineFile,
                                [this](const std::string& aText) { reports.push_back(aText); });
  }
  ~FileRegistryStoreTest() override { std::filesystem::remove_all(folder); }

  // Replaces any earlier contents. The stream is a temporary, closed at the end of its statement,
  // so the text is on disk before the store reads it.
  static void Write(const std::string& aFile, const std::string& aText) {
    std::filesystem::create_directories(std::filesystem::path(aFile).parent_path());
    std::ofstream(aFile) << aText;
  }
  // A file that cannot be opened gives an empty string.
  static std::string Read(const std::string& aFile) {
    std::ifstream in(aFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Members are destroyed in reverse order, so the store goes before the list its callback appends
  // to. Keep it last.
  std::string folder, userFile, machineFile;
  std::vector<std::string> reports;
  std::unique_ptr<TRegistryStore> store;
};

// Covers each value form in one section: escaped text, dword, hex bytes carried over a line end,
// an eight-byte number and the unnamed value.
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
  registry::TRegistry registry(*store);
  const std::string key = "Software\\ardyn\\QuillmarScreensaver";
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, key, "DataPath"), "C:\\Data\\ \"quoted\"");
  // Keys and value names match without regard to case.
  EXPECT_EQ(
      registry.ReadString(Root::rkLocalMachine, "software\\ARDYN\\quillmarscreensaver", "datapath"),
      "C:\\Data\\ \"quoted\"");
  EXPECT_EQ(registry.ReadInteger(Root::rkLocalMachine, key, "Count", 0), 42);
  // The bytes 00,00,00,3f are little-endian, giving 0x3f000000, which is 0.5 as a single.
  EXPECT_EQ(registry.ReadSingle(Root::rkLocalMachine, key, "Half", 0), 0.5f);
  // The eight bytes make 0x100000005; the integer read from them is the low half, 5.
  EXPECT_EQ(registry.ReadInteger(Root::rkLocalMachine, key, "Big", 0), 5);
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, key, ""), "default");
  // A key above a section exists; the user's root has nothing.
  TRegistryValue value;
  // No section names this key, yet it counts as present because a deeper one does. Hence the value
  // is missing here, while below it is the key.
  EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "Software\\ardyn", "x", value),
            TRegistryStore::TQuery::qValueMissing);
  EXPECT_EQ(store->QueryValue(Root::rkCurrentUser, key, "x", value),
            TRegistryStore::TQuery::qKeyMissing);
  EXPECT_TRUE(reports.empty());
}

// The program's key as the Windows registry editor exports it: UTF-16 little-endian behind a
// byte-order mark with CRLF line ends (version 5.00), or the older form in the Western code
// page. Every value is taken, and the next save writes this program's UTF-8 form with none lost.
TEST_F(FileRegistryStoreTest, ReadsTheRegistryEditorsExportsFromWindows) {
  const std::string lines[] = {
      "",
      "[HKEY_CURRENT_USER\\Software\\ardyn\\QuillmarScreensaver]",
      "\"Language\"=\"Français\"",
      "\"SkyBox\"=\"Øresund – dusk\"",
      "\"ViewDistance\"=hex:00,00,20,40",
      "\"HasShadows\"=dword:00000001",
      "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\\",
      "  18,19,1a,1b,1c,1d,1e,1f",
      "",
      ""};
  auto joined = [&lines](const std::string& aHeader) {
    std::string text = aHeader + "\r\n";
    for (const std::string& line : lines) {
      text += line + "\r\n";
    }
    return text;
  };
  // Writes the byte-order mark and then each 16-bit unit in the chosen order: ç, U+00E7, becomes
  // E7 00 in little-endian and 00 E7 in big-endian.
  auto utf16 = [](const std::string& aText, bool aLittle) {
    std::string bytes = aLittle ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t c : Utf8ToUtf16(aText)) {
      const char low = static_cast<char>(c & 0xFF);
      const char high = static_cast<char>(c >> 8);
      bytes += aLittle ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  // Windows-1252: ç E7, Ø D8, the en dash 96.
  std::string regedit4 = joined("REGEDIT4");
  // Only the first occurrence is replaced, which is enough while each of these characters stands
  // once in the lines. If one were taken out of them, find would return npos and replace would
  // throw.
  for (const auto& [utf8, ansi] :
       {std::pair<std::string, std::string>{"ç", "\xE7"}, {"Ø", "\xD8"}, {"–", "\x96"}}) {
    regedit4.replace(regedit4.find(utf8), utf8.size(), ansi);
  }
  // The last two cases share a header but not an encoding: Ø is the single byte D8 in one and C3
  // 98 in the other. The header alone therefore cannot decide how the text is decoded.
  const struct {
    const char* name;
    std::string bytes;
  } kExports[] = {
      {"UTF-16LE, version 5.00", utf16(joined("Windows Registry Editor Version 5.00"), true)},
      {"UTF-16BE, version 5.00", utf16(joined("Windows Registry Editor Version 5.00"), false)},
      {"REGEDIT4 in Windows-1252", regedit4},
      {"REGEDIT4 saved as UTF-8", joined("REGEDIT4")},
  };
  const std::string key = "Software\\ardyn\\QuillmarScreensaver";
  // Runs before and after the save, so a value lost in rewriting shows up. The bytes 00,00,20,40
  // are 0x40200000, or 2.5, and the blob has 24 bytes on its first line and 8 on the next.
  auto expectEveryValue = [&](registry::TRegistry& aRegistry) {
    EXPECT_EQ(aRegistry.ReadString(Root::rkCurrentUser, key, "Language"), "Français");
    EXPECT_EQ(aRegistry.ReadString(Root::rkCurrentUser, key, "SkyBox"), "Øresund – dusk");
    EXPECT_EQ(aRegistry.ReadSingle(Root::rkCurrentUser, key, "ViewDistance", 0), 2.5f);
    EXPECT_TRUE(aRegistry.ReadBool(Root::rkCurrentUser, key, "HasShadows", false));
    TRegistryValue blob;
    ASSERT_EQ(store->QueryValue(Root::rkCurrentUser, key, "Blob", blob),
              TRegistryStore::TQuery::qFound);
    ASSERT_EQ(blob.data.size(), 32u);
    EXPECT_EQ(blob.data[31], 0x1f);
  };
  for (const auto& e : kExports) {
    SCOPED_TRACE(e.name);
    std::filesystem::create_directories(std::filesystem::path(userFile).parent_path());
    // From the second round on, this overwrites a file the same store has read and saved, so the
    // store must notice the new contents.
    std::ofstream(userFile, std::ios::binary) << e.bytes;
    registry::TRegistry registry(*store);
    expectEveryValue(registry);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reports.empty()) << reports.front();

    // Adding one value makes the store write the whole file again, which turns the imported
    // encoding into its own.
    registry.WriteInteger(Root::rkCurrentUser, key, "ViewRotation", 3);
    const std::string saved = Read(userFile);
    EXPECT_EQ(saved.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
    EXPECT_NE(saved.find("\"Language\"=\"Français\"\n"), std::string::npos) << "UTF-8";
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    expectEveryValue(registry);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, key, "ViewRotation", 0), 3);
  }

  // The machine-wide file likewise.
  const std::string machine = utf16(
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\ardyn\\QuillmarScreensaver]\r\n"
      "\"DataPath\"=\"C:\\\\Program Files\\\\Quillmar Mobiles\"\r\n\r\n",
      true);
  std::ofstream(machineFile, std::ios::binary) << machine;
  registry::TRegistry registry(*store);
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, key, "DataPath"),
            "C:\\Program Files\\Quillmar Mobiles");
  EXPECT_TRUE(reports.empty());
}

// Compares the exact text: values stand in the order they were written, quotes and backslashes are
// escaped, and -2 is stored as its 32-bit pattern fffffffe.
TEST_F(FileRegistryStoreTest, WritesReplaceTheFileWholeAndReadBack) {
  registry::TRegistry registry(*store);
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
  // Counting the entries catches a temporary file left behind by any of the three saves.
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(userFile).parent_path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// The dword has two digits where the other files here have eight, and that is enough to refuse the
// file. The first read moves it to the .bad name; the second finds no file, so it returns the
// default without another report.
TEST_F(FileRegistryStoreTest, AFileThatDoesNotParseIsKeptAsideOnce) {
  const std::string broken =
      "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\S]\n\"A\"=dword:12\n";
  Write(userFile, broken);
  registry::TRegistry registry(*store);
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

// Unlike a file that does not parse, one that cannot be opened or read stays in place, and the
// report carries the system's reason.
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
    // Permission bits do not stop the superuser, so that case would read 2 instead of the default
    // 7.
    if (c.needsUnprivileged && geteuid() == 0) {
      continue;  // the superuser reads any file
    }
    // Each case starts with no user folder, an empty list and a new store, so the count of exactly
    // one report belongs to that case alone.
    std::filesystem::remove_all(std::filesystem::path(userFile).parent_path());
    reports.clear();
    store = CreateRegistryStore(userFile, machineFile,
                                [this](const std::string& aText) { reports.push_back(aText); });
    c.arrange();
    registry::TRegistry registry(*store);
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
  registry::TRegistry registry(*store);
  EXPECT_THROW(registry.WriteInteger(Root::rkCurrentUser, "S", "A", 3), registry::ERegistryError);
  EXPECT_TRUE(std::filesystem::is_directory(userFile));
  EXPECT_EQ(Read(userFile + "/inside.reg"), kept);
}

// The closing quote is missing, and the whole file is then disregarded: even the key K, whose
// section line is sound, counts as missing.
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
  registry::TRegistry registry(*store);
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, "K", "DataPath"), "/data");
  // These are the same faulty bytes as before. They are told again because a good read came in
  // between, which brings the count to two.
  Write(machineFile, broken);
  EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "K", "DataPath", value),
            TRegistryStore::TQuery::qKeyMissing);
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FileRegistryStoreTest, AWriteThatCannotBeStoredRaisesTheWriteError) {
  Write(machineFile, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n");
  // A plain file in the folder's place makes every path below it fail, for the superuser too,
  // which taking away permissions would not do.
  std::filesystem::remove_all(folder);  // nothing can be written there now
  std::ofstream(folder) << "a file where the folder was";
  registry::TRegistry registry(*store);
  try {
    registry.WriteInteger(Root::rkLocalMachine, "K", "V", 1);
    FAIL() << "no error";
  } catch (const registry::ERegistryError& e) {
    // The message names the root and the key but not the value.
    EXPECT_EQ(e.Message(), "Unable to open key \"HKEY_LOCAL_MACHINE\\K\" for write");
  }
  // The destructor's remove_all then meets a path that does not exist, which it accepts without an
  // error.
  std::filesystem::remove(folder);
}

}  // namespace
}  // namespace qm::platform::posix
