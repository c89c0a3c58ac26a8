/*
 * Hides entries by a leading dot alone, which leaves MakeHidden nothing to do, and marks them
 * read-only by clearing the write bits.
 */
#include <sys/stat.h>

#include "support/test_file_attributes.h"

namespace qm::testing {

std::string HiddenName(const std::string& aName) {
  return "." + aName;
}

void MakeHidden(const std::string&) {}

void AddAttributeBesidesDirectory(const std::string& aPath) {
  struct stat info {};
  if (stat(aPath.c_str(), &info) == 0) {
    chmod(aPath.c_str(), info.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
  }
}

}  // namespace qm::testing
