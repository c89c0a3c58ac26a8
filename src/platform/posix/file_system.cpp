/*
 * Lists folders, tests for files and reads whole files, with POSIX modes turned into attribute
 * bits. A listing that fails gives the entries read so far, perhaps none, while a failed read
 * gives its reason in aError.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qm::platform {

char PathDelimiter() {
  return '/';
}

std::vector<TDirectoryEntry> ListDirectory(const std::string& aFolder) {
  std::vector<TDirectoryEntry> entries;
  std::string folder = aFolder.empty() ? std::string(".") : aFolder;
  // Names are appended to the folder as they are, so it has to end in a slash.
  if (folder.back() != '/') {
    folder += '/';
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    return entries;
  }
  for (;;) {
    errno = 0;
    const dirent* item = readdir(dir.get());
    if (item == nullptr) {
      break;  // the end, or a failure: keep what was read
    }
    const std::string name = item->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    struct stat info {};
    // stat follows links, so a link to a folder is listed as a folder; lstat keeps a link whose
    // target is gone in the list.
    if (stat((folder + name).c_str(), &info) != 0 && lstat((folder + name).c_str(), &info) != 0) {
      continue;  // gone since it was listed
    }
    std::uint32_t attributes = 0;
    if (S_ISDIR(info.st_mode)) {
      attributes |= faDirectory;
    }
    if (name[0] == '.') {
      attributes |= faHidden;
    }
    // Looks at the owner's write bit alone, whichever user runs the program.
    if ((info.st_mode & S_IWUSR) == 0) {
      attributes |= faReadOnly;
    }
    if (attributes == 0) {
      attributes = faNormal;
    }
    entries.push_back({name, attributes});
  }
  return entries;
}

bool FileExists(const std::string& aFileName) {
  struct stat info {};
  return stat(aFileName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ReadFileBytes(const std::string& aFileName, std::size_t aMaxBytes,
                                         std::string& aError) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(aFileName.c_str(), "rb"),
                                                   std::fclose);
  if (!file) {
    aError = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0) {
    aError = std::strerror(errno);
    return std::nullopt;
  }
  // A folder can be opened for reading, so it is turned away before the first fread.
  if (S_ISDIR(info.st_mode)) {
    aError = std::strerror(EISDIR);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    // Tested before the bytes are added; a file of exactly aMaxBytes still passes.
    if (bytes.size() + got > aMaxBytes) {
      aError = "the file is larger than " + std::to_string(aMaxBytes) + " bytes";
      return std::nullopt;
    }
    bytes.append(buffer, got);
    // A short count means the end or an error, and ferror tells which. A file of exactly 65536
    // bytes takes a second round that reads 0.
    if (got < sizeof buffer) {
      if (std::ferror(file.get()) != 0) {
        aError = std::strerror(errno);
        return std::nullopt;
      }
      return bytes;
    }
  }
}

}  // namespace qm::platform
