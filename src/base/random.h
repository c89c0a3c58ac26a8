#pragma once

#include <cstdint>

namespace qm {

// A small linear congruential generator: the same seed gives the same sequence on every
// system. Not for anything that must be unpredictable.
class TRandomGenerator {
 public:
  explicit TRandomGenerator(std::uint32_t aSeed = 0) : fSeed(aSeed) {}

  void SetSeed(std::uint32_t aSeed) { fSeed = aSeed; }
  std::uint32_t Seed() const { return fSeed; }

  // Uniform in [0, 1).
  double Next() {
    fSeed = fSeed * 134775813u + 1u;
    return static_cast<double>(fSeed) * (1.0 / 4294967296.0);
  }

 private:
  std::uint32_t fSeed;
};

// The process-wide generator, seeded once at start-up.
TRandomGenerator& RandomGenerator();

}  // namespace qm
