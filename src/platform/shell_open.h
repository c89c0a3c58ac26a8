#pragma once

#include <string>

namespace qm::platform {

// Asks the desktop to open a document or a web address with the program the user chose for
// it, in a normal window. The target is passed as one argument, never through a command line
// that a shell would read. True when the request could be handed on; whether the program
// then opens it is not known here.
bool ShellOpen(const std::string& aTarget);

}  // namespace qm::platform
