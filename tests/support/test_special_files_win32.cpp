/*
 * Makes the FIFO as a named pipe whose server end the object holds until its destructor closes it.
 */
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/win32/wide_string.h"
#include "support/test_special_files.h"

namespace qm::testing {

namespace {

// Together with the process id, this gives each pipe its own name.
std::atomic<int> gPipes{0};

}  // namespace

TFifo::TFifo(const TTempFolder&)
    : fName("\\\\.\\pipe\\quillmar-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(gPipes++)) {
  // Outbound from the server, so a client opens the pipe to read; one instance only.
  HANDLE server = CreateNamedPipeW(platform::win32::ToWide(fName).c_str(), PIPE_ACCESS_OUTBOUND,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  if (server == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("CreateNamedPipeW " + fName + " failed");
  }
  fServer = server;
}

TFifo::~TFifo() {
  CloseHandle(static_cast<HANDLE>(fServer));
}

std::string NullDeviceName() {
  return "NUL";
}

}  // namespace qm::testing
