/*
 * Tests a store that keeps registry settings in two text files, one for the current user and one
 * for the machine, both directly through its queries and through registry::TRegistry on top of it.
 * Many cases put exact text into a file behind the store's back, read or write through the
 * registry, and then compare the values, the file's text, the ".bad" copies beside it and the
 * messages given to the reporting callback. The fixture gives each test a temporary folder, and
 * its list of messages is shared with the store's callback. Cases that need an unprivileged user
 * or a mount of their own run in a forked child, which sends its finding back through a pipe as
 * text, since a gtest check that failed there would not fail the parent.
 */
#include "platform/posix/registry_store.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Neither file exists when a test starts, so a test that writes none begins with an empty
// registry. The store's callback captures this and appends to reports; store is declared last, so
// it is destroyed before the list it reports to.
class FileRegistryStoreTest : public ::testing::Test {
 protected:
  FileRegistryStoreTest() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal. The folder must be made before the two paths are built from it.
    char pattern[] = "/tmp/quillmar-files-XXXXXX";
    folder = mkdtemp(pattern);
    // The two folders above the user's file are not created here. A save made before any call of
    // Write therefore also shows that the store creates the missing folders itself.
    userFile = folder + "/config/quillmar-mobiles/settings.reg";
    machineFile = folder + "/machine.reg";
    store = CreateRegistryStore(userFile, machineFile,
                                [this](const std::string& aText) { reports.push_back(aText); });
  }
  ~FileRegistryStoreTest() override { std::filesystem::remove_all(folder); }

  // Replaces the whole file. The stream is a temporary that closes at the end of its statement, so
  // the text is on disk before the store looks at it.
  static void Write(const std::string& aFile, const std::string& aText) {
    std::filesystem::create_directories(std::filesystem::path(aFile).parent_path());
    std::ofstream(aFile) << aText;
  }
  // A missing file gives the same empty string as an empty one, so tests that care about the
  // difference ask std::filesystem::exists.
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
  registry::TRegistry registry(*store);
  const std::string key = "Software\\ardyn\\QuillmarScreensaver";
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, key, "DataPath"), "C:\\Data\\ \"quoted\"");
  // Key and value names match whatever their case, while the value's own text comes back
  // unchanged.
  EXPECT_EQ(
      registry.ReadString(Root::rkLocalMachine, "software\\ARDYN\\quillmarscreensaver", "datapath"),
      "C:\\Data\\ \"quoted\"");
  // Hexadecimal 2a is 2 * 16 + 10 = 42.
  EXPECT_EQ(registry.ReadInteger(Root::rkLocalMachine, key, "Count", 0), 42);
  // The four bytes are little-endian, so 00 00 00 3f is 0x3f000000, the bit pattern of the float
  // 0.5.
  EXPECT_EQ(registry.ReadSingle(Root::rkLocalMachine, key, "Half", 0), 0.5f);
  // The eight little-endian bytes are 0x0000000100000005. Reading them as an integer yields the
  // low 32 bits, 5, and drops the 1 in the upper half.
  EXPECT_EQ(registry.ReadInteger(Root::rkLocalMachine, key, "Big", 0), 5);
  // The empty name addresses the key's default value, which the file writes as @.
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, key, ""), "default");
  // A key above a section exists; the user's root has nothing.
  TRegistryValue value;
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
  // The two lines of Blob hold 24 and 8 bytes, so a reader that lost the continuation would not
  // reach 32. ViewDistance is 0x40200000 in little-endian order, the float 2.5.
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
  // Works on UTF-16 code units, so a surrogate pair would come out as two units in the right
  // order. For example ç, U+00E7, becomes E7 00 in little-endian and 00 E7 in big-endian order.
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
  // Only the first occurrence of each letter is replaced, which is enough because each stands once
  // in the lines above. A letter that was not there would make find return npos and replace throw.
  for (const auto& [utf8, ansi] :
       {std::pair<std::string, std::string>{"ç", "\xE7"}, {"Ø", "\xD8"}, {"–", "\x96"}}) {
    regedit4.replace(regedit4.find(utf8), utf8.size(), ansi);
  }
  // The last two cases share a header and differ only in how the letters are encoded, so the
  // reader has to tell them apart by the bytes: the UTF-8 form of ç, C3 A7, would turn into two
  // letters if it were taken as Windows-1252.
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
  // An ASSERT here returns from the lambda only, not from the test, and it needs the lambda to
  // return void. The size is asserted before the last byte is indexed, so a short value fails
  // without reading past the end.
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
    // The same store serves each pass, so it has to notice that the file it saved in the pass
    // before has been replaced from outside. Binary mode keeps the bytes as they were built.
    std::ofstream(userFile, std::ios::binary) << e.bytes;
    registry::TRegistry registry(*store);
    expectEveryValue(registry);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();

    // Adding one new value makes the store write the file out again. The checks that follow show
    // that the values it had only read went into the new file with it.
    registry.WriteInteger(Root::rkCurrentUser, key, "ViewRotation", 3);
    const std::string saved = Read(userFile);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. It
    // also shows that no byte-order mark comes before the header.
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

TEST_F(FileRegistryStoreTest, WritesReplaceTheFileWholeAndReadBack) {
  registry::TRegistry registry(*store);
  // The folders and the file do not exist yet, so this first write has to create them.
  registry.WriteString(Root::rkCurrentUser, "Software\\a", "Name", "Dé \"x\" \\");
  registry.WriteInteger(Root::rkCurrentUser, "Software\\a", "N", -2);
  registry.WriteSingle(Root::rkCurrentUser, "Software\\a", "S", 0.5f);
  // The whole text is compared, which fixes the order of the values, the blank line after the
  // header and the escaping. The integer -2 is written as its 32-bit two's complement, fffffffe,
  // and 0.5 as its four bytes in little-endian order.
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

TEST_F(FileRegistryStoreTest, AFileThatIsNoSettingsFileIsKeptAsideOnce) {
  // The key and value lines are well formed. Only the missing header makes the store refuse the
  // file as a whole, so the read below gets the default 7 and not 2.
  const std::string broken = "[HKEY_CURRENT_USER\\S]\n\"A\"=dword:00000002\n";  // no header
  // The name ".bad" is taken beforehand, so the store has to choose ".bad1" and must not overwrite
  // the earlier copy.
  Write(userFile + ".bad", "an earlier one");
  Write(userFile, broken);
  registry::TRegistry registry(*store);
  // This read alone finds the fault, reports it and moves the file away. The second read below
  // then meets a missing file, which is no fault and adds no report.
  EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is not a settings file: its first line is "), std::string::npos)
      << reports[0];
  EXPECT_NE(reports[0].find("; it was kept as"), std::string::npos) << reports[0];
  EXPECT_EQ(Read(userFile + ".bad1"), broken) << "numbered beside the one kept before";
  EXPECT_EQ(Read(userFile + ".bad"), "an earlier one");
  EXPECT_FALSE(std::filesystem::exists(userFile));
  EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
  EXPECT_EQ(reports.size(), 1u);
  // The next write starts a fresh file.
  registry.WriteInteger(Root::rkCurrentUser, "S", "A", 3);
  EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 3);
}

// A file that is no settings file is told as what it is, with the first line that was seen in
// place of the header (cut short, control characters shown as "?"), not as one that could not
// be read; for the user's file, which is kept aside, and for the machine's, which stays.
TEST_F(FileRegistryStoreTest, AFileThatIsNoSettingsFileIsToldWithItsFirstLine) {
  // Begins with the quote that closes the first line, because it is appended directly to that line
  // when the expected message is put together.
  const std::string header = "\", where \"Windows Registry Editor Version 5.00\" belongs";
  // The cut is made after 40 characters, not 40 bytes. The two-byte case has 30 + 11 = 41
  // characters in 52 bytes, and 30 + 10 of them stay before the dots, so no letter is split. The
  // case with blank lines shows that comments are passed over and that leading spaces and the
  // carriage return are trimmed.
  const struct {
    const char* name;
    std::string text;
    std::string firstLine;
  } kCases[] = {
      {"a list", "milk\neggs\n", "milk"},
      {"after blank lines and a comment", "\n  \n; mine\n  Dear diary,\r\nit rained\n",
       "Dear diary,"},
      {"a long line", "hello this is my shopping list with a very long first line indeed\nmilk\n",
       "hello this is my shopping list with a ve..."},
      {"a long line of two-byte letters",
       std::string(30, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9"
                              "\xC3\xA9\xC3\xA9\xC3\xA9"
                              "\xC3\xA9\xC3\xA9\xC3\xA9"
                              "\xC3\xA9\xC3\xA9\n",
       std::string(30, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                              "\xC3\xA9\xC3\xA9\xC3\xA9..."},
      {"control characters", std::string("PK\x03\x04\x01zip", 8) + "\n", "PK???zip"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    // Removes the ".bad" file of the case before, which would otherwise push this one to ".bad1"
    // and change the expected message.
    std::filesystem::remove_all(std::filesystem::path(userFile).parent_path());
    Write(userFile, c.text);
    Write(machineFile, c.text);
    // A store of its own: the machine's file stays as it is, and is told once a store.
    store = CreateRegistryStore(userFile, machineFile,
                                [this](const std::string& aText) { reports.push_back(aText); });
    registry::TRegistry registry(*store);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
    EXPECT_EQ(registry.ReadInteger(Root::rkLocalMachine, "S", "A", 7), 7);
    const std::string what =
        "\" is not a settings file: its first line is \"" + c.firstLine + header;
    // The order of the messages follows the two reads above: each file is examined when its own
    // root is first read, the user's before the machine's.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "The file \"" + userFile + what + "; it was kept as \"" + userFile +
                               ".bad\" and the settings start from their defaults.",
                           "The file \"" + machineFile + what +
                               "; it was left as it is and none of its settings are used."}));
    EXPECT_EQ(Read(userFile + ".bad"), c.text);
  }
}

// A value that the program does not use (of another kind than the setting it names) is kept,
// as a damaged line is: the first save after it was noted keeps the file beside the new one,
// once. A value that was not noted is replaced without a copy.
TEST_F(FileRegistryStoreTest, AValueNotedAsUnusedIsKeptBeforeASaveReplacesIt) {
  const std::string stored =
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "[HKEY_CURRENT_USER\\S]\n"
      "\"MobileModel\"=\"Pellar\"\n"
      "\"HasShadows\"=dword:00000001\n";
  // Both passes use one store, and the pass without a note runs first, so no note made here can
  // reach it.
  for (const bool noted : {false, true}) {
    SCOPED_TRACE(noted ? "noted" : "not noted");
    reports.clear();
    std::filesystem::remove_all(std::filesystem::path(userFile).parent_path());
    Write(userFile, stored);
    registry::TRegistry registry(*store);
    if (noted) {
      // The note is given in lower case and still has to match the key S and the value
      // MobileModel.
      registry.NoteUnusedValue(Root::rkCurrentUser, "s", "mobilemodel");
    }
    // This save does not touch the noted value, yet it is the one that makes the copy: ".bad" is
    // later compared with the full original text, in which HasShadows is still 1. The second save
    // replaces the noted value and must not make another copy.
    registry.WriteInteger(Root::rkCurrentUser, "S", "HasShadows", 0);
    registry.WriteInteger(Root::rkCurrentUser, "S", "MobileModel", 1);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "MobileModel", 7), 1);
    EXPECT_EQ(std::filesystem::exists(userFile + ".bad"), noted);
    EXPECT_FALSE(std::filesystem::exists(userFile + ".bad1")) << "kept once";
    if (noted) {
      EXPECT_EQ(Read(userFile + ".bad"), stored);
      EXPECT_EQ(reports,
                std::vector<std::string>{"The settings file \"" + userFile +
                                         "\" had values that are not used; it was kept as \"" +
                                         userFile + ".bad\" before the settings were saved."});
    } else {
      EXPECT_TRUE(reports.empty()) << reports.front();
    }
  }
}

// A damaged line loses its own value only, told once with its number; the next save keeps
// the old file beside the new one, once.
TEST_F(FileRegistryStoreTest, ADamagedLineLosesOnlyItsValue) {
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "[HKEY_CURRENT_USER\\S]\n"
      "\"A\"=dword:00000002\n"
      "\"B\"=dword:12\n"
      "\"C\"=\"text\n"
      "[HKEY_CURRENT_USER\\T\n"
      "\"D\"=dword:00000004\n"
      "[HKEY_LOCAL_MACHINE\\S]\n"
      "\"E\"=dword:00000005\n"
      "[HKEY_CURRENT_USER\\S]\n"
      "\"F\"=\"kept\"\n";
  Write(userFile, damaged);
  registry::TRegistry registry(*store);
  // Repeating the reads shows that the defaults stay stable and that the four messages are not
  // given again at each read.
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 2);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "B", 7), 7);
    EXPECT_EQ(registry.ReadString(Root::rkCurrentUser, "S", "C", "none"), "none");
    EXPECT_EQ(registry.ReadString(Root::rkCurrentUser, "S", "F", "none"), "kept");
  }
  const std::string told = "The settings file \"" + userFile + "\" has a damaged line ";
  const std::string after =
      "; that line is not used, and a copy of the file is kept beside it the next time the "
      "settings are saved.";
  EXPECT_EQ(reports, (std::vector<std::string>{told + "5 (\"B\"=dword:12)" + after,
                                               told + "6 (\"C\"=\"text)" + after,
                                               told + "7 ([HKEY_CURRENT_USER\\T)" + after,
                                               told + "9 ([HKEY_LOCAL_MACHINE\\S])" + after}))
      << "each once, the values under a damaged key line with it";
  EXPECT_EQ(Read(userFile), damaged) << "reading changes nothing";

  reports.clear();
  registry.WriteInteger(Root::rkCurrentUser, "S", "G", 8);
  EXPECT_EQ(Read(userFile + ".bad"), damaged);
  EXPECT_EQ(reports, std::vector<std::string>{"The settings file \"" + userFile +
                                              "\" had damaged lines; it was kept as \"" + userFile +
                                              ".bad\" before the settings were saved."});
  // Only what was understood is written: A and F survive, G is added, and nothing of B, C, D or E
  // is left. Their text is then found only in the ".bad" copy.
  EXPECT_EQ(Read(userFile),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S]\n"
            "\"A\"=dword:00000002\n\"F\"=\"kept\"\n\"G\"=dword:00000008\n");
  registry.WriteInteger(Root::rkCurrentUser, "S", "G", 9);
  EXPECT_FALSE(std::filesystem::exists(userFile + ".bad1")) << "the new file has no damage";
}

TEST_F(FileRegistryStoreTest, AUserFileThatIsThereButCannotBeReadIsToldOnce) {
  const std::string kept =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S]\n\"A\"=dword:00000002\n";
  // Each arrange step is a function because it must run later, after the loop has emptied the
  // folder and made a new store. It captures by reference, which works because the text and the
  // paths outlive the loop.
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
    // A store tells of an unreadable file once, so each case gets its own. With a shared one, a
    // missing second message could not be told from one that was held back.
    store = CreateRegistryStore(userFile, machineFile,
                                [this](const std::string& aText) { reports.push_back(aText); });
    c.arrange();
    registry::TRegistry registry(*store);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
    EXPECT_EQ(registry.ReadInteger(Root::rkCurrentUser, "S", "A", 7), 7);
    ASSERT_EQ(reports.size(), 1u) << "told once, not at every read";
    EXPECT_EQ(reports[0], "The settings file \"" + userFile + "\" could not be read (" + c.reason +
                              "); the settings start from their defaults.");
    // Unlike a file without a header, a file that cannot be read stays in place on reading; it may
    // be a matter of permissions and not of its content.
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

TEST_F(FileRegistryStoreTest, AMachineFileThatDoesNotParseIsToldOnceAndLeftAsItIs) {
  const std::string broken = "[HKEY_LOCAL_MACHINE\\K]\n\"DataPath\"=\"/data\"\n";  // no header
  Write(machineFile, broken);
  TRegistryValue value;
  // A refused file counts as having no keys, so the answer is a missing key and not an error.
  // Three queries check that the message comes once.
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "K", "DataPath", value),
              TRegistryStore::TQuery::qKeyMissing);
  }
  EXPECT_EQ(reports,
            std::vector<std::string>{"The file \"" + machineFile +
                                     "\" is not a settings file: its first line is "
                                     "\"[HKEY_LOCAL_MACHINE\\K]\", where \"Windows Registry "
                                     "Editor Version 5.00\" belongs; it was left as it is and "
                                     "none of its settings are used."});
  EXPECT_EQ(Read(machineFile), broken) << "the installation's file is never moved";
  EXPECT_FALSE(std::filesystem::exists(machineFile + ".bad"));
  // Mended, it is read again; a later fault is told again.
  Write(machineFile,
        "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n\"DataPath\"=\"/data\"\n");
  registry::TRegistry registry(*store);
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, "K", "DataPath"), "/data");
  // The text is the same as the first time, yet it is told again because the file was readable in
  // between. The count below is therefore 2.
  Write(machineFile, broken);
  EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "K", "DataPath", value),
            TRegistryStore::TQuery::qKeyMissing);
  EXPECT_EQ(reports.size(), 2u);
  // A damaged line loses its value only, and the file stays as it is.
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n"
      "\"DataPath\"=\"/data\n\"ODEPath\"=\"/ode\"\n";
  Write(machineFile, damaged);
  // The key line is intact here, so the answer is a missing value, where the file without a header
  // gave a missing key.
  EXPECT_EQ(store->QueryValue(Root::rkLocalMachine, "K", "DataPath", value),
            TRegistryStore::TQuery::qValueMissing);
  EXPECT_EQ(registry.ReadString(Root::rkLocalMachine, "K", "ODEPath"), "/ode");
  // The message ends without the promise of a copy that the user's file gets.
  EXPECT_EQ(reports.back(), "The settings file \"" + machineFile +
                                "\" has a damaged line 3 (\"DataPath\"=\"/data); that line is "
                                "not used.");
  EXPECT_EQ(reports.size(), 3u);
  EXPECT_EQ(Read(machineFile), damaged);
}

TEST_F(FileRegistryStoreTest, AWriteThatCannotBeStoredRaisesTheWriteError) {
  Write(machineFile, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n");
  std::filesystem::remove_all(folder);  // nothing can be written there now
  // With an ordinary file in place of the folder, the path itself cannot be followed. The write
  // then fails for the superuser too, whom permissions would not stop.
  std::ofstream(folder) << "a file where the folder was";
  registry::TRegistry registry(*store);
  try {
    registry.WriteInteger(Root::rkLocalMachine, "K", "V", 1);
    FAIL() << "no error";
  } catch (const registry::ERegistryError& e) {
    EXPECT_EQ(e.Message(),
              "Unable to open key \"HKEY_LOCAL_MACHINE\\K\" for write (Not a directory)");
  }
  std::filesystem::remove(folder);
}

// What a case run in a child process found: empty when it passed, "skip: why" when it could
// not be arranged there.
using TChildCase = std::function<std::string(const std::string& aFolder)>;

// Runs aCase in a child process in a folder of its own: as the unprivileged user "nobody" when
// the test runs as the superuser (who may read and write anything) and aUnprivileged is set, or
// else in a mount namespace of its own (aOwnMounts, superuser only), so that what it changes
// ends with it. Returns what the case found.
std::string InChild(bool aUnprivileged, bool aOwnMounts, const TChildCase& aCase) {
  // The child sends its finding through this pipe, because changes it makes to its memory, gtest's
  // results included, do not reach the parent.
  int channel[2];
  if (pipe(channel) != 0) {
    return "no pipe";
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string found;
    // A new namespace may still share mount events with the one it was copied from. Making the
    // whole tree private keeps the child's mounts from appearing outside.
    if (aOwnMounts && (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
                       mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)) {
      found = "skip: no mount namespace can be made here";
    } else if (aUnprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      found = "skip: cannot become the user nobody";
    } else {
      // The folder is made after the change of user, so it belongs to the user that the case runs
      // as, who can then change its mode and its content.
      char pattern[] = "/tmp/quillmar-child-XXXXXX";
      const std::string folder = mkdtemp(pattern);
      found = aCase(folder);
      // A case may have taken away the write permission on the folder, without which its entries
      // could not be removed.
      chmod(folder.c_str(), 0755);
      std::filesystem::remove_all(folder);
    }
    const ssize_t written = write(channel[1], found.data(), found.size());
    // _exit leaves at once, without running the exit handlers and static destructors or flushing
    // the stdio buffers that were copied from the parent.
    _exit(written == static_cast<ssize_t>(found.size()) ? 0 : 1);
  }
  // The parent has to close its own writing end. While it stayed open, read would not see the end
  // of the data and the loop below would hang.
  close(channel[1]);
  std::string found;
  char buffer[512];
  // The pipe is drained before waiting for the child. In the other order, a child blocked on a
  // full pipe could not exit and both would wait forever.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
    found.append(buffer, static_cast<size_t>(n));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A crash or a short write must not pass for success: a child that died before writing leaves an
  // empty finding, which is what a passing case returns.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the child process ended with status " + std::to_string(status) + ": " + found;
  }
  return found;
}

// Expects aCase to pass in a child process, or skips the test where it cannot be arranged.
#define EXPECT_CHILD_CASE(aUnprivileged, aOwnMounts, aCase)              \
  do {                                                                   \
    const std::string found = InChild(aUnprivileged, aOwnMounts, aCase); \
    if (found.rfind("skip: ", 0) == 0) {                                 \
      GTEST_SKIP() << found.substr(6);                                   \
    }                                                                    \
    EXPECT_EQ(found, "");                                                \
  } while (false)

const std::string kKept =
    "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S]\n\"A\"=dword:00000002\n";

std::string ReadText(const std::string& aFile) {
  std::ifstream in(aFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes A = 3 in a store of aFile and says what went wrong: the error's message (empty when
// the write went through).
std::string WriteThree(const std::string& aFile, std::vector<std::string>& aReports) {
  auto store =
      CreateRegistryStore(aFile, "", [&](const std::string& aText) { aReports.push_back(aText); });
  registry::TRegistry registry(*store);
  try {
    registry.WriteInteger(TRegistryRoot::rkCurrentUser, "S", "A", 3);
  } catch (const registry::ERegistryError& e) {
    return e.Message();
  }
  return "";
}

// A file that cannot be read is kept aside before a save replaces it.
TEST(FileRegistryStoreSaveTest, AFileThatCannotBeReadIsKeptBeforeASaveReplacesIt) {
  // As root the child becomes "nobody", since mode 0 would not stop the superuser from reading.
  // The macro can skip the test, so it has to stand in the test's own body. A comma outside
  // parentheses in the lambda would split the macro's arguments.
  EXPECT_CHILD_CASE(true, false, [](const std::string& aFolder) -> std::string {
    const std::string file = aFolder + "/settings.reg";
    std::ofstream(file) << kKept;
    chmod(file.c_str(), 0);
    std::vector<std::string> reports;
    const std::string error = WriteThree(file, reports);
    // The kept file may still have mode 0, so it is made readable before its text is compared.
    chmod((file + ".bad").c_str(), 0644);
    if (!error.empty()) {
      return "the save failed: " + error;
    }
    if (ReadText(file + ".bad") != kKept) {
      return "the old file was not kept as .bad";
    }
    if (ReadText(file).find("\"A\"=dword:00000003") == std::string::npos) {
      return "the new file lacks the value: " + ReadText(file);
    }
    // Two messages are expected: one when the file is found unreadable and then this one when the
    // save keeps it. The size is tested first, so that index 1 exists.
    if (reports.size() != 2 || reports[1] != "The settings file \"" + file +
                                                 "\" could not be read; it was kept as \"" + file +
                                                 ".bad\" before the settings were saved.") {
      return "reports: " + (reports.empty() ? std::string("none") : reports.back());
    }
    return "";
  });
}

// A save that cannot be made says what the system said, and leaves the old file as it was.
TEST(FileRegistryStoreSaveTest, ASaveThatFailsSaysWhyAndLeavesTheFile) {
  // Returns a description and uses no gtest check because it runs in the child. It compares the
  // whole error message, then checks that the old text is still in place.
  const auto expectFailure = [](const std::string& aFile, const std::string& aReason) {
    std::vector<std::string> reports;
    const std::string error = WriteThree(aFile, reports);
    if (error != "Unable to open key \"HKEY_CURRENT_USER\\S\" for write (" + aReason + ")") {
      return "the error: \"" + error + "\"";
    }
    if (ReadText(aFile) != kKept) {
      return "the old file changed: " + ReadText(aFile);
    }
    // A plain "" would have another type than the two returns above, and the lambda's return type
    // could not be deduced.
    return std::string();
  };
  // A folder that may not be written.
  EXPECT_CHILD_CASE(true, false, [&](const std::string& aFolder) {
    const std::string file = aFolder + "/settings.reg";
    std::ofstream(file) << kKept;
    // Mode 0555 allows the file to be opened but no entry to be added or renamed, while the file
    // itself stays writable. Overwriting it in place would succeed, so the expected error shows
    // that a save needs to change the folder.
    chmod(aFolder.c_str(), 0555);
    return expectFailure(file, "Permission denied");
  });
  // A full disk: a small file system of its own, filled up.
  EXPECT_CHILD_CASE(false, true, [&](const std::string& aFolder) -> std::string {
    if (mount("tmpfs", aFolder.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return "skip: no file system can be mounted here";
    }
    const std::string file = aFolder + "/settings.reg";
    // Written before the disk is filled, so there is an old file that the failed save has to leave
    // alone.
    std::ofstream(file) << kKept;
    std::ofstream filler(aFolder + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Up to 64 blocks of 4096 bytes are 256 KiB, four times the size of the file system, so the
    // space runs out before the count does. Flushing each block brings the error to light at once
    // and ends the loop.
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()).flush(); ++i) {
    }
    // An open file would keep the file system busy and the unmount below would fail.
    filler.close();
    const std::string failure = expectFailure(file, "No space left on device");
    // The result is held until the unmount is done, because InChild removes the folder afterwards
    // and a mount point cannot be removed.
    umount(aFolder.c_str());
    return failure;
  });
}

// A value name that a settings file cannot keep (a line break in it) is refused, and says so.
TEST(FileRegistryStoreSaveTest, ANameThatALineCannotHoldIsRefused) {
  char pattern[] = "/tmp/quillmar-files-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  auto store = CreateRegistryStore(folder + "/settings.reg", "", nullptr);
  registry::TRegistry registry(*store);
  // A valid value comes first, so that there is a file and a stored value to compare after the
  // refused write.
  registry.WriteInteger(TRegistryRoot::rkCurrentUser, "S", "A", 1);
  try {
    registry.WriteInteger(TRegistryRoot::rkCurrentUser, "S", "two\nlines", 2);
    // ADD_FAILURE lets the test go on, where FAIL would return and leave the temporary folder
    // behind.
    ADD_FAILURE() << "no error";
  } catch (const registry::ERegistryError& e) {
    EXPECT_NE(e.Message().find("holds a line break or a control character"), std::string::npos)
        << e.Message();
  }
  // The refused name must leave no trace: the earlier value still reads back, and the file holds
  // that value alone.
  EXPECT_EQ(registry.ReadInteger(TRegistryRoot::rkCurrentUser, "S", "A", 0), 1);
  EXPECT_EQ(ReadText(folder + "/settings.reg"),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S]\n"
            "\"A\"=dword:00000001\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm::platform::posix
