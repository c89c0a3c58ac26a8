#pragma once

#include <string>

#include "base/exception.h"

namespace qm::mobiles {

// A mobile that cannot be built as asked.
class EMobileError : public Exception {
 public:
  explicit EMobileError(const std::string& aMessage) : Exception("EMobileError", aMessage) {}
};

}  // namespace qm::mobiles
