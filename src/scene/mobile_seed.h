#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace qm::scene {

// The seed of a day's generated mobile: the date as the number YYYYMMDD (20270103).
std::uint32_t DailySeed(const platform::TLocalDate& aDate);

// The seed a generated mobile is made from: the stored "MobileSeed" as an unsigned 32-bit
// number (a DWORD), where 0 stands for the day's seed.
std::uint32_t GeneratedSeed(std::int32_t aMobileSeed, const platform::TLocalDate& aToday);

}  // namespace qm::scene
