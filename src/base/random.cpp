/*
 * Keeps one generator for the whole process, built on first use.
 */
#include "base/random.h"

namespace qm {

TRandomGenerator& RandomGenerator() {
  static TRandomGenerator generator;
  return generator;
}

}  // namespace qm
