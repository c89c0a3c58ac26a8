#pragma once

#include <filesystem>
#include <string>

namespace qm::testing {

// A folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. Names are UTF-8 and use the system's delimiter.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder's name, without a trailing delimiter.
  std::string Name() const;
  // The full name of aRelative (parts separated by "/") inside the folder.
  std::string Path(const std::string& aRelative) const;
  // Writes a file, making the folders above it.
  std::string Write(const std::string& aRelative, const std::string& aBytes) const;
  // Makes a folder and the ones above it.
  std::string MakeFolder(const std::string& aRelative) const;

 private:
  std::filesystem::path fRoot;
};

}  // namespace qm::testing
