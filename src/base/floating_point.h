#pragma once

namespace qm {

// The x87 control word the program runs with: every floating-point exception masked, 64-bit
// precision, rounding to nearest. Arithmetic on SSE registers keeps its own defaults, which
// mask every exception too.
inline constexpr unsigned short kDefaultFPUControlWord = 0x133F;

void SetFPUControlWord(unsigned short aControlWord);
unsigned short GetFPUControlWord();

}  // namespace qm
