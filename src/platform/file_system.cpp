/*
 * Creates folders, writes new files and searches folders by mask, taking names as UTF-8. The two
 * writers return false with a reason in aError, while FindFiles appends bare names, without their
 * folder, to the caller's list.
 */
#include "platform/file_system.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qm::platform {

namespace {

bool MatchFrom(const std::string& aName, size_t aAt, const std::string& aMask, size_t aMaskAt) {
  while (aMaskAt < aMask.size()) {
    const char m = aMask[aMaskAt];
    if (m == '*') {
      // Tries the star on nothing first, then on one more byte each time: for "ab.txt" and "*.txt"
      // the rest of the mask fits at the third try, from the dot.
      for (size_t rest = aAt; rest <= aName.size(); ++rest) {
        if (MatchFrom(aName, rest, aMask, aMaskAt + 1)) {
          return true;
        }
      }
      return false;
    }
    if (aAt >= aName.size()) {
      return false;
    }
    // std::tolower is undefined for negative char values, hence the unsigned bytes.
    const auto a = static_cast<unsigned char>(aName[aAt]);
    const auto b = static_cast<unsigned char>(m);
    if (m != '?' && std::tolower(a) != std::tolower(b)) {
      return false;
    }
    ++aAt;
    ++aMaskAt;
  }
  return aAt == aName.size();
}

std::filesystem::path PathOf(const std::string& aName) {
  // char8_t makes the path read the bytes as UTF-8 on every system.
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(aName.data()), aName.size()));
}

}  // namespace

bool CreateFolders(const std::string& aFolder, std::string& aError) {
  std::error_code error;
  std::filesystem::create_directories(PathOf(aFolder), error);
  if (error) {
    aError = error.message();
    return false;
  }
  return true;
}

bool WriteNewFile(const std::string& aFileName, const std::string& aBytes, std::string& aError) {
  std::error_code error;
  if (std::filesystem::exists(PathOf(aFileName), error)) {
    aError = "a file of that name is there already";
    return false;
  }
  std::ofstream file(PathOf(aFileName), std::ios::binary | std::ios::trunc);
  if (!file) {
    aError = "the file cannot be created";
    return false;
  }
  file.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
  // Closing flushes the buffer, so a late write error shows in the test below and the partial file
  // is removed.
  file.close();
  if (!file) {
    std::filesystem::remove(PathOf(aFileName), error);
    aError = "the file cannot be written";
    return false;
  }
  return true;
}

bool MatchesMask(const std::string& aName, const std::string& aMask) {
  // Through MatchFrom "*.*" would demand a dot; here it also accepts "README".
  if (aMask == "*.*" || aMask == "*") {
    return true;
  }
  return MatchFrom(aName, 0, aMask, 0);
}

void FindFiles(const std::string& aSearchText, std::uint32_t aAttributeMask,
               std::vector<std::string>& aList) {
  const size_t split = aSearchText.rfind(PathDelimiter());
  const std::string folder = split == std::string::npos ? "" : aSearchText.substr(0, split + 1);
  const std::string mask = aSearchText.substr(folder.size());
  for (const TDirectoryEntry& entry : ListDirectory(folder)) {
    const std::uint32_t attributes = entry.attributes & faAnyFile;
    // An entry passes only without attributes outside the mask: 0x30 against 0x20 leaves 0x10, so
    // it is dropped.
    if ((attributes & ~aAttributeMask) == 0 && MatchesMask(entry.name, mask)) {
      aList.push_back(entry.name);
    }
  }
}

}  // namespace qm::platform
