/*
 * Checks mask matching, directory listing and size-limited file reading against real entries made
 * in temporary folders. The listing tests share a fixture whose constructor lays out plain, marked
 * and hidden entries, so the names each test expects follow from that one set. FindFiles appends
 * to the caller's vector in the order ListDirectory gives, so names are sorted before they are
 * compared with a written-out list. ReadFileBytes gives either the bytes or a reason, and the
 * table at the end checks both results in each row.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_file_attributes.h"
#include "support/test_special_files.h"

namespace qm::platform {
namespace {

using qm::testing::HiddenName;
using qm::testing::NullDeviceName;
using qm::testing::TFifo;
using qm::testing::TTempFolder;

// Takes the vector by value, so the caller's own list keeps the order FindFiles gave it for a
// later comparison with ListDirectory.
std::vector<std::string> Sorted(std::vector<std::string> aNames) {
  std::sort(aNames.begin(), aNames.end());
  return aNames;
}

// The mask *.* admits even README, which has no dot, letter case does not count, and ? takes one
// character but not two: ?.b matches a.b and refuses ab.b.
TEST(FileSystemTest, MasksMatchLikeTheSystemsFileDialogs) {
  struct {
    const char* name;
    const char* mask;
    bool matches;
  } const kCases[] = {
      {"Wall_Grey.jpg", "*.*", true},
      {"README", "*.*", true},
      {".jpg", "*.*", true},
      {"Wall_Grey.jpg", "*.JPG", true},
      {"Wall_Grey.png", "*.jpg", false},
      {"a.b", "?.b", true},
      {"ab.b", "?.b", false},
      {"Serenity", "S*y", true},
      {"Serenity", "S*x", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
  }
}

class FindFilesTest : public ::testing::Test {
 protected:
  FindFilesTest() {
    folder.Write("Wall_Grey.jpg", "jpeg");
    folder.Write("Wall_Blue.png", "png");
    folder.MakeFolder("Old");
    folder.MakeFolder("Serenity");
    qm::testing::AddAttributeBesidesDirectory(folder.MakeFolder("Locked"));
    qm::testing::MakeHidden(folder.MakeFolder(HiddenName("Secret")));
    qm::testing::MakeHidden(folder.Write(HiddenName("notes.txt"), "text"));
  }

  std::string SearchText() const { return folder.Name() + PathDelimiter() + "*.*"; }

  TTempFolder folder;
};

TEST_F(FindFilesTest, EveryAttributeAdmittedListsFilesAndFoldersInTheSystemsOrder) {
  std::vector<std::string> names;
  FindFiles(SearchText(), faAnyFile, names);
  EXPECT_EQ(Sorted(names), Sorted({"Wall_Grey.jpg", "Wall_Blue.png", "Old", "Serenity", "Locked",
                                   HiddenName("Secret"), HiddenName("notes.txt")}));
  std::vector<std::string> listed;
  for (const TDirectoryEntry& entry : ListDirectory(folder.Name())) {
    listed.push_back(entry.name);
  }
  EXPECT_EQ(names, listed) << "the order is the file system's";
}

TEST_F(FindFilesTest, TheDirectoryBitAloneListsOnlyPlainFolders) {
  std::vector<std::string> names{"kept"};
  // The files carry some bit other than faDirectory, as AttributesOfTheEntries checks, so a search
  // that admits the directory bit alone passes over them as it does over the marked folders.
  FindFiles(SearchText(), faDirectory, names);
  EXPECT_EQ(names.front(), "kept") << "the list is not cleared";
  names.erase(names.begin());
  EXPECT_EQ(Sorted(names), Sorted({"Old", "Serenity"}))
      << "marked and hidden folders and every file stay out";
}

TEST_F(FindFilesTest, AttributesOfTheEntries) {
  // The name ends in a delimiter here and has none in the test of the order, so both spellings of
  // a folder must list it.
  for (const TDirectoryEntry& entry : ListDirectory(folder.Name() + PathDelimiter())) {
    SCOPED_TRACE(entry.name);
    const bool isFolder = entry.name == "Old" || entry.name == "Serenity" ||
                          entry.name == "Locked" || entry.name == HiddenName("Secret");
    EXPECT_EQ((entry.attributes & faDirectory) != 0, isFolder);
    EXPECT_EQ((entry.attributes & faAnyFile & ~faDirectory) == 0,
              entry.name == "Old" || entry.name == "Serenity")
        << "plain folders carry no other bit; files and marked folders do";
    EXPECT_EQ((entry.attributes & faHidden) != 0,
              entry.name == HiddenName("Secret") || entry.name == HiddenName("notes.txt"));
  }
}

TEST(FileSystemTest, AFolderThatDoesNotExistListsNothing) {
  TTempFolder folder;
  std::vector<std::string> names;
  FindFiles(folder.Path("missing") + PathDelimiter() + "*.*", faAnyFile, names);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(ListDirectory(folder.Path("missing")).empty());
}

TEST(FileSystemTest, OnlyRegularFilesAreReadAndNothingWaitsForAWriter) {
  TTempFolder folder;
  const TFifo fifo(folder);
  // The content is 8 bytes with its line feed, so a limit of 8 reads it whole and a limit of 7
  // refuses it: the limit itself is still allowed.
  const std::string file = folder.Write("mesh.obj", "v 0 0 0\n");
  struct {
    std::string name;
    std::size_t maxBytes;
    std::optional<std::string> bytes;
    std::string reason;  // the start of it; "" for the system's own text
  } const kCases[] = {
      {file, 8, "v 0 0 0\n", ""},
      {file, 7, std::nullopt, "the file is larger than 7 bytes"},
      {folder.Path("missing.obj"), 100, std::nullopt, ""},
      {folder.Name(), 100, std::nullopt, ""},
      // A read of either would wait for ever.
      {fifo.Name(), 100, std::nullopt, "it is not a regular file but a "},
      {NullDeviceName(), 100, std::nullopt, "it is not a regular file but a device"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    EXPECT_EQ(ReadFileBytes(c.name, c.maxBytes, reason), c.bytes);
    EXPECT_EQ(reason.empty(), c.bytes.has_value()) << reason;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test,
    // and an empty expected reason accepts whatever text the system gives.
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
  }
}

}  // namespace
}  // namespace qm::platform
