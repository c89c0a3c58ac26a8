#include "platform/shell_open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace qm::platform {

bool ShellOpen(const std::string& aTarget) {
  // The desktop's opener, found in PATH, with the target as its only argument.
  std::string program = "xdg-open";
  std::string target = aTarget;
  char* arguments[] = {program.data(), target.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    return false;
  }
  // The opener may run as long as it likes; it is reaped when it ends.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace qm::platform
