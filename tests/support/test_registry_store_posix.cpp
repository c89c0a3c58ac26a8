/*
 * Builds a settings store over two files in a fresh temporary folder, whose path gFolder carries
 * from creation to removal.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/posix/registry_store.h"
#include "support/test_registry_store.h"

namespace qm::testing {

namespace {
std::string gFolder;
}

std::unique_ptr<platform::TRegistryStore> CreateTestRegistryStore() {
  char pattern[] = "/tmp/quillmar-registry-XXXXXX";
  // mkdtemp writes the generated name over the X's, so the pattern is a writable array.
  gFolder = mkdtemp(pattern);
  return platform::posix::CreateRegistryStore(gFolder + "/user/settings.reg",
                                              gFolder + "/machine/settings.reg", nullptr);
}

std::string TestRegistryPath() {
  return "Software\\QuillmarTests\\Case";
}

void RemoveTestRegistryPath(const std::string&) {
  std::filesystem::remove_all(gFolder);
}

}  // namespace qm::testing
