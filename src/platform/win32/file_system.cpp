/*
 * Answers questions about folders and files through the wide-character Windows calls, turning
 * names from the callers' strings to wide ones and back with the helpers in win32. The folder
 * functions return paths that end in a delimiter, so a file name can be appended directly.
 * Failures come back as an empty result, a false or a message for the caller, depending on the
 * function.
 */
#include "platform/file_system.h"

#include <windows.h>
// windows.h first: the shell's and COM's headers build on it.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32/wide_string.h"

namespace qm::platform {

char PathDelimiter() {
  return '\\';
}

std::vector<TDirectoryEntry> ListDirectory(const std::string& aFolder) {
  std::vector<TDirectoryEntry> entries;
  std::wstring pattern = win32::ToWide(aFolder);
  // The search needs a wildcard after a delimiter: "C:\Data" and "C:\Data\" both become
  // "C:\Data\*". An empty folder name becomes "*", which lists the current directory.
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
    pattern += L'\\';
  }
  pattern += L'*';
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(pattern.c_str(), &data);
  // A folder that cannot be searched gives the same empty list as one without entries.
  if (find == INVALID_HANDLE_VALUE) {
    return entries;
  }
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") {
      entries.push_back({win32::FromWide(name), data.dwFileAttributes});
    }
  } while (FindNextFileW(find, &data));  // ends at the last entry and on any failure
  FindClose(find);
  return entries;
}

std::string UserAppDataFolder() {
  PWSTR folder = nullptr;
  std::string result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
    result = win32::FromWide(folder) + "\\";
  }
  // The buffer has to be freed whether or not the call succeeded; freeing null does nothing.
  CoTaskMemFree(folder);
  return result;
}

// The running program's own folder comes first, then the product's folder under the user's program
// files; either is left out when Windows does not give it.
std::vector<std::string> OwnInstallFolders(const std::string& aProductName) {
  std::vector<std::string> folders;
  std::wstring own(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size()));
    if (length == 0) {
      own.clear();
      break;
    }
    // A length equal to the buffer's size means the path was cut off, so the buffer doubles, from
    // 260 to 520 and so on, until the result is shorter than it.
    if (length < own.size()) {
      own.resize(length);
      break;
    }
    own.resize(own.size() * 2);
  }
  const size_t delimiter = own.find_last_of(L"\\/");
  if (delimiter != std::wstring::npos) {
    folders.push_back(win32::FromWide(own.substr(0, delimiter + 1)));
  }
  PWSTR programs = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_UserProgramFiles, 0, nullptr, &programs))) {
    folders.push_back(win32::FromWide(programs) + "\\" + aProductName + "\\");
  }
  CoTaskMemFree(programs);
  return folders;
}

// True for anything that has attributes and is not a directory.
bool FileExists(const std::string& aFileName) {
  const DWORD attributes = GetFileAttributesW(win32::ToWide(aFileName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Tells a name that leads nowhere from one that could not be looked up: empty when the file is
// there or plainly absent, the system's message for other errors, such as denied access.
std::string FileLookupProblem(const std::string& aFileName) {
  if (GetFileAttributesW(win32::ToWide(aFileName).c_str()) != INVALID_FILE_ATTRIBUTES) {
    return "";
  }
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
      error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH || error == ERROR_BAD_PATHNAME) {
    return "";
  }
  return win32::SystemErrorMessage(error);
}

std::optional<std::string> ReadFileBytes(const std::string& aFileName, std::size_t aMaxBytes,
                                         std::string& aError) {
  // Sharing for reading only: the open fails while another program has the file open for writing,
  // and none can open it for writing until the handle is closed.
  HANDLE file = CreateFileW(win32::ToWide(aFileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    aError = win32::SystemErrorMessage(GetLastError());
    return std::nullopt;
  }
  // Only a file on a disk: a name may also lead to a pipe or a device (CON, COM1), whose read
  // waits for another program.
  const DWORD type = GetFileType(file);
  if (type != FILE_TYPE_DISK) {
    aError = std::string("it is not a regular file but ") + (type == FILE_TYPE_PIPE   ? "a pipe"
                                                             : type == FILE_TYPE_CHAR ? "a device"
                                                                                      : "no file");
    CloseHandle(file);
    return std::nullopt;
  }
  const std::string tooLarge = "the file is larger than " + std::to_string(aMaxBytes) + " bytes";
  LARGE_INTEGER size{};
  // Turns a large file away before any of it is read; if the size cannot be had, the check in the
  // loop still holds the limit.
  if (GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) > aMaxBytes) {
    aError = tooLarge;
    CloseHandle(file);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      aError = win32::SystemErrorMessage(GetLastError());
      CloseHandle(file);
      return std::nullopt;
    }
    if (got == 0) {
      CloseHandle(file);
      return bytes;
    }
    // Checked before appending, so the result never exceeds the limit. With a limit of 100000,
    // blocks of 65536 and 34464 bytes just fit; one byte more fails.
    if (bytes.size() + got > aMaxBytes) {
      aError = tooLarge;
      CloseHandle(file);
      return std::nullopt;
    }
    bytes.append(buffer, got);
  }
}

}  // namespace qm::platform
