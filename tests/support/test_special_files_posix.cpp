/*
 * Makes the FIFO as an entry in the test's folder, open to its owner only, and unlinks it at the
 * end.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/test_special_files.h"

namespace qm::testing {

TFifo::TFifo(const TTempFolder& aFolder) : fName(aFolder.Path("fifo")) {
  if (mkfifo(fName.c_str(), 0600) != 0) {
    throw std::runtime_error("mkfifo " + fName + ": " + std::strerror(errno));
  }
}

TFifo::~TFifo() {
  unlink(fName.c_str());
}

std::string NullDeviceName() {
  return "/dev/null";
}

}  // namespace qm::testing
