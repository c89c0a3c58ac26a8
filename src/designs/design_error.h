#pragma once

#include <string>

#include "base/exception.h"

namespace qm::designs {

// A design file that cannot be read: the message names the file and the line.
class EDesignError : public Exception {
 public:
  explicit EDesignError(const std::string& aMessage) : Exception("EDesignError", aMessage) {}
};

}  // namespace qm::designs
