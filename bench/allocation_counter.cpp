// Counts every allocation through the global operator new of this program.

#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> gAllocations{0};
}

namespace qm::bench {
std::size_t AllocationCount() {
  return gAllocations.load(std::memory_order_relaxed);
}
}  // namespace qm::bench

// The counter goes up before malloc runs, so a request that fails is counted too. Relaxed order is
// enough because no other data depends on the count. malloc(0) may return null, so an empty
// request asks for one byte and null can only mean failure.
void* operator new(std::size_t aSize) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(aSize == 0 ? 1 : aSize)) {
    return p;
  }
  throw std::bad_alloc();
}

// Forwards to the scalar form, which does the counting, so an array adds one.
void* operator new[](std::size_t aSize) {
  return operator new(aSize);
}
void operator delete(void* aPointer) noexcept {
  std::free(aPointer);
}
void operator delete[](void* aPointer) noexcept {
  std::free(aPointer);
}
void operator delete(void* aPointer, std::size_t) noexcept {
  std::free(aPointer);
}
void operator delete[](void* aPointer, std::size_t) noexcept {
  std::free(aPointer);
}
