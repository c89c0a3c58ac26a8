#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::platform {

// The character between a folder and the names in it: "\" on Windows, "/" elsewhere.
char PathDelimiter();

// The attribute bits of a directory entry, by their numbers in the Windows API. Other systems
// report what maps onto them (see ListDirectory).
enum TFileAttribute : std::uint32_t {
  faReadOnly = 0x1,
  faHidden = 0x2,
  faSysFile = 0x4,
  faVolumeID = 0x8,
  faDirectory = 0x10,
  faArchive = 0x20,
  faDevice = 0x40,
  faNormal = 0x80,
  faTemporary = 0x100,
  faAnyFile = 0x1FF,
};

struct TDirectoryEntry {
  std::string name;  // without the folder
  std::uint32_t attributes = 0;
};

// The entries of a folder (UTF-8 name, with or without a trailing delimiter) in the order the
// file system gives them, without "." and "..". A folder that does not exist or cannot be
// read gives no entries; a failure part way keeps the entries read so far.
//
// Windows reports its own attributes. Elsewhere: faDirectory for folders, faHidden for names
// that start with ".", faReadOnly when the owner may not write, and faNormal for an entry
// that has none of these, as Windows does for a plain file.
std::vector<TDirectoryEntry> ListDirectory(const std::string& aFolder);

// Whether a regular file of that name (UTF-8) exists.
bool FileExists(const std::string& aFileName);

// Why the system cannot say whether a file of that name (UTF-8) exists, in its own words
// ("Permission denied": a folder on the way may not be searched); "" when it can, whether the
// file is there or not.
std::string FileLookupProblem(const std::string& aFileName);

// The whole content of a regular file (UTF-8 name). On failure, nullopt and the reason in
// aError: the system's text when the file cannot be opened or read, a note that it is larger
// than aMaxBytes, or what it is when it is no regular file (a FIFO, a device; a folder gives
// the system's text). Whatever the name leads to, the call does not wait for another program
// (a FIFO without a writer is refused at once).
std::optional<std::string> ReadFileBytes(const std::string& aFileName, std::size_t aMaxBytes,
                                         std::string& aError);

// Makes the folder aFolder (UTF-8) and the folders above it that are missing. False, with the
// system's reason in aError, when it cannot.
bool CreateFolders(const std::string& aFolder, std::string& aError);

// Writes aBytes as a new file aFileName (UTF-8); a file of that name is never replaced. False,
// with the reason in aError, when the file is there already or cannot be written (nothing of a
// file written part way stays).
bool WriteNewFile(const std::string& aFileName, const std::string& aBytes, std::string& aError);

// The folder where programs keep the user's own data, with its trailing delimiter: %APPDATA%
// on Windows; elsewhere $XDG_DATA_HOME, or ~/.local/share without it. "" when there is none.
std::string UserAppDataFolder();

// The file-list operation over a search text "folder + mask": the folder is everything up to
// and including the last delimiter, the mask the rest ("*" and "?" wildcards; "*.*" matches
// every name). Appends to aList, by name and in the file system's order, every entry whose
// attribute bits among faAnyFile all lie in aAttributeMask. aList is neither cleared nor
// sorted.
void FindFiles(const std::string& aSearchText, std::uint32_t aAttributeMask,
               std::vector<std::string>& aList);

// The folders that a copied or per-user installation of the running program lies in, with
// their trailing delimiters: the program's own folder, then aProductName in the user's
// folder of programs (on Windows "%LOCALAPPDATA%\Programs", where an installation without
// administrator rights goes). Empty elsewhere than on Windows, where the places are fixed.
std::vector<std::string> OwnInstallFolders(const std::string& aProductName);

// Whether a name matches a mask with "*" and "?" wildcards, ignoring ASCII case; "*.*"
// matches every name, with or without a dot.
bool MatchesMask(const std::string& aName, const std::string& aMask);

}  // namespace qm::platform
