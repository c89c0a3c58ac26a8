/*
 * Answers questions about files and folders through POSIX calls, each function on its own with no
 * state shared between them. Listing and existence checks go by what a symbolic link leads to.
 * Reading a file goes through one descriptor from the open to the last byte, so the type and size
 * that are checked belong to the very file that is read.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qm::platform {

char PathDelimiter() {
  return '/';
}

std::vector<std::string> OwnInstallFolders(const std::string& /*aProductName*/) {
  return {};
}

std::vector<TDirectoryEntry> ListDirectory(const std::string& aFolder) {
  std::vector<TDirectoryEntry> entries;
  std::string folder = aFolder.empty() ? std::string(".") : aFolder;
  // An empty name has become "." by now, so back() has a character to look at.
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
    // stat follows a link, so a link to a folder is listed as a folder. A link whose target is
    // missing fails there, and lstat then describes the link itself, which keeps it in the list.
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
    if ((info.st_mode & S_IWUSR) == 0) {
      attributes |= faReadOnly;
    }
    // A writable folder ".a" has 0x10 | 0x2 = 0x12 by now; a writable file "a" has 0 and becomes
    // 0x80.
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

std::string FileLookupProblem(const std::string& aFileName) {
  struct stat info {};
  // ENOENT and ENOTDIR are clear answers, namely that no such file exists, so they count as no
  // problem.
  if (stat(aFileName.c_str(), &info) == 0 || errno == ENOENT || errno == ENOTDIR) {
    return "";
  }
  return std::strerror(errno);
}

std::optional<std::string> ReadFileBytes(const std::string& aFileName, std::size_t aMaxBytes,
                                         std::string& aError) {
  // Opened without waiting, so that a FIFO in place of the file cannot hold the open until a
  // writer comes; only a regular file is read.
  const int descriptor = open(aFileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    aError = std::strerror(errno);
    return std::nullopt;
  }
  // Closes the descriptor on every return below; aError is filled before that, so close cannot
  // change the errno it is made from.
  struct TClose {
    int descriptor;
    ~TClose() { close(descriptor); }
  } const closer{descriptor};
  struct stat info {};
  if (fstat(descriptor, &info) != 0) {
    aError = std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    aError = std::strerror(EISDIR);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    aError = std::string("it is not a regular file but ") +
             (S_ISFIFO(info.st_mode)                           ? "a FIFO"
              : S_ISSOCK(info.st_mode)                         ? "a socket"
              : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                               : "a special file");
    return std::nullopt;
  }
  const std::string tooLarge = "the file is larger than " + std::to_string(aMaxBytes) + " bytes";
  // Refuses a file that is too large before any of it is read; one of exactly aMaxBytes passes.
  if (static_cast<std::uintmax_t>(info.st_size) > aMaxBytes) {
    aError = tooLarge;
    return std::nullopt;
  }
  // Not waiting was meant for the open alone; from here on reads may block as usual.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags == -1 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    aError = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    // A signal came before any data was read: the read is tried again.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      aError = std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) {
      // The end of the file; an empty file gives an empty string, not nullopt.
      return bytes;
    }
    // The file may have grown since it was looked at.
    if (bytes.size() + static_cast<size_t>(got) > aMaxBytes) {
      aError = tooLarge;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

std::string UserAppDataFolder() {
  // A relative or empty value counts as unset, since it would depend on the current folder.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    return std::string(data) + "/";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return std::string(home) + "/.local/share/";
  }
  return "";
}

}  // namespace qm::platform
