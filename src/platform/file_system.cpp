/*
 * Lists a folder's entries filtered by attribute bits and a wildcard mask. FindFiles splits the
 * search text, and MatchesMask handles the match-all masks before the recursive matcher runs.
 */
#include "platform/file_system.h"

#include <cctype>

namespace qm::platform {

namespace {

bool MatchFrom(const std::string& aName, size_t aAt, const std::string& aMask, size_t aMaskAt) {
  while (aMaskAt < aMask.size()) {
    const char m = aMask[aMaskAt];
    if (m == '*') {
      // Tries every length for the star, including none and the whole rest, so "a*" matches "a".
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

}  // namespace

bool MatchesMask(const std::string& aName, const std::string& aMask) {
  if (aMask == "*.*" || aMask == "*") {
    return true;
  }
  return MatchFrom(aName, 0, aMask, 0);
}

void FindFiles(const std::string& aSearchText, std::uint32_t aAttributeMask,
               std::vector<std::string>& aList) {
  const size_t split = aSearchText.rfind(PathDelimiter());
  // Keeps the delimiter; without one the folder is empty and the whole text is the mask.
  const std::string folder = split == std::string::npos ? "" : aSearchText.substr(0, split + 1);
  const std::string mask = aSearchText.substr(folder.size());
  for (const TDirectoryEntry& entry : ListDirectory(folder)) {
    const std::uint32_t attributes = entry.attributes & faAnyFile;
    // Any bit outside the mask rejects the entry: attributes 0x21 with mask 0x20 leave 0x1, so it
    // is skipped.
    if ((attributes & ~aAttributeMask) == 0 && MatchesMask(entry.name, mask)) {
      aList.push_back(entry.name);
    }
  }
}

}  // namespace qm::platform
