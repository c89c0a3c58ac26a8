#pragma once

#include <cstddef>

namespace qm::bench {

// The number of calls of the global operator new since the program started.
std::size_t AllocationCount();

}  // namespace qm::bench
