/*
 * Runs mask matching, FindFiles and ListDirectory against real entries in a temporary folder. The
 * fixture's constructor builds one small tree of plain, marked and hidden entries, and its tests
 * then only read it. Names are sorted before comparing where just the set matters, and compared
 * unsorted with ListDirectory's result where the order does.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_file_attributes.h"

namespace qm::platform {
namespace {

using qm::testing::HiddenName;
using qm::testing::TTempFolder;

// Takes its list by value, so the caller's own list keeps its order; the order check that follows
// a sorted comparison depends on that.
std::vector<std::string> Sorted(std::vector<std::string> aNames) {
  std::sort(aNames.begin(), aNames.end());
  return aNames;
}

// The mask "*.*" also takes names without a dot, letter case is ignored, and "?" stands for
// exactly one character: "?.b" takes "a.b" but not "ab.b".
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
    // A second attribute beside faDirectory is what keeps this folder out of a search for
    // faDirectory alone.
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
  // The entry put in beforehand shows that FindFiles appends; it is taken out again before the
  // found names are compared.
  std::vector<std::string> names{"kept"};
  FindFiles(SearchText(), faDirectory, names);
  EXPECT_EQ(names.front(), "kept") << "the list is not cleared";
  names.erase(names.begin());
  EXPECT_EQ(Sorted(names), Sorted({"Old", "Serenity"}))
      << "marked and hidden folders and every file stay out";
}

TEST_F(FindFilesTest, AttributesOfTheEntries) {
  // The folder's name ends in a delimiter here and has none in the order test, so both spellings
  // have to list the same folder.
  for (const TDirectoryEntry& entry : ListDirectory(folder.Name() + PathDelimiter())) {
    SCOPED_TRACE(entry.name);
    const bool isFolder = entry.name == "Old" || entry.name == "Serenity" ||
                          entry.name == "Locked" || entry.name == HiddenName("Secret");
    EXPECT_EQ((entry.attributes & faDirectory) != 0, isFolder);
    // With the directory bit masked off, zero is left just for the two plain folders, so an
    // ordinary file must carry some bit of its own.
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

}  // namespace
}  // namespace qm::platform
