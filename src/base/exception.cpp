/*
 * Stores a class name beside the message that std::runtime_error holds and joins both for reports.
 */
#include "base/exception.h"

#include <utility>

namespace qm {

Exception::Exception(std::string aClassName, const std::string& aMessage)
    : std::runtime_error(aMessage), fClassName(std::move(aClassName)) {}

std::string Exception::Report() const {
  return fClassName + " : " + what();
}

}  // namespace qm
