#pragma once

#include <string>

#include "support/temp_folder.h"

namespace qm::testing {

// A FIFO (named pipe) that no program writes to, gone with the object: in aFolder where the
// system keeps them among files, in the system's own folder of pipes on Windows. A read of it
// that waits for data waits for ever.
class TFifo {
 public:
  explicit TFifo(const TTempFolder& aFolder);
  ~TFifo();
  TFifo(const TFifo&) = delete;
  TFifo& operator=(const TFifo&) = delete;

  const std::string& Name() const { return fName; }

 private:
  std::string fName;
  void* fServer = nullptr;  // Windows: the pipe's end that the test holds
};

// The system's null device: "/dev/null", "NUL".
std::string NullDeviceName();

}  // namespace qm::testing
