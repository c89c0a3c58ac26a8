/*
 * Gives a test a folder of its own and builds files and folders in it. Paths are kept as
 * std::filesystem::path inside and cross the interface as UTF-8 strings, through the two
 * converters below. The constructor claims the folder, and the destructor removes it without
 * reporting errors.
 */
#include "support/temp_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace qm::testing {

namespace {

std::string ToUtf8(const std::filesystem::path& aPath) {
  const std::u8string text = aPath.u8string();
  return std::string(text.begin(), text.end());
}

// Going through char8_t makes the path read the bytes as UTF-8 instead of the system's narrow
// encoding.
std::filesystem::path FromUtf8(const std::string& aText) {
  return std::filesystem::path(std::u8string(aText.begin(), aText.end()));
}

}  // namespace

TTempFolder::TTempFolder() {
  // Shared by all objects of the process, so two made within the same clock tick still get
  // different names.
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fRoot = std::filesystem::temp_directory_path() /
            ("quillmar-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    // False means that the name already exists, perhaps from another process, so the next number
    // is tried.
    if (std::filesystem::create_directory(fRoot)) {
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TTempFolder::~TTempFolder() {
  // The overloads taking an error code are used because an exception leaving a destructor would
  // end the program.
  std::error_code ignored;
  // Read-only entries that a test made must become writable before they can go.
  for (auto it = std::filesystem::recursive_directory_iterator(fRoot, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(fRoot, ignored);
}

std::string TTempFolder::Name() const {
  return ToUtf8(fRoot);
}

std::string TTempFolder::Path(const std::string& aRelative) const {
  return ToUtf8((fRoot / FromUtf8(aRelative)).make_preferred());
}

std::string TTempFolder::Write(const std::string& aRelative, const std::string& aBytes) const {
  const std::filesystem::path file = (fRoot / FromUtf8(aRelative)).make_preferred();
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps "\n" from becoming "\r\n" on Windows, so the file holds exactly aBytes.
  std::ofstream out(file, std::ios::binary);
  out << aBytes;
  if (!out) {
    throw std::runtime_error("cannot write " + ToUtf8(file));
  }
  return ToUtf8(file);
}

std::string TTempFolder::MakeFolder(const std::string& aRelative) const {
  const std::filesystem::path folder = (fRoot / FromUtf8(aRelative)).make_preferred();
  std::filesystem::create_directories(folder);
  return ToUtf8(folder);
}

}  // namespace qm::testing
