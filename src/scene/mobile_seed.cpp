/*
 * Makes the seed from its arguments alone, so equal numbers and dates give equal seeds.
 */
#include "scene/mobile_seed.h"

namespace qm::scene {

std::uint32_t DailySeed(const platform::TLocalDate& aDate) {
  return static_cast<std::uint32_t>(aDate.year) * 10000u +
         static_cast<std::uint32_t>(aDate.month) * 100u + static_cast<std::uint32_t>(aDate.day);
}

std::uint32_t GeneratedSeed(std::int32_t aMobileSeed, const platform::TLocalDate& aToday) {
  // A stored -1 becomes 4294967295.
  return aMobileSeed == 0 ? DailySeed(aToday) : static_cast<std::uint32_t>(aMobileSeed);
}

}  // namespace qm::scene
