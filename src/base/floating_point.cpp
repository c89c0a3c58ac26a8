/*
 * Reads and writes the x87 control word on x86 processors; elsewhere writing does nothing and
 * reading gives the default word.
 */
#include "base/floating_point.h"

namespace qm {

#if defined(__x86_64__) || defined(__i386__)

void SetFPUControlWord(unsigned short aControlWord) {
  asm volatile("fldcw %0" : : "m"(aControlWord));
}

unsigned short GetFPUControlWord() {
  unsigned short word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

#else

void SetFPUControlWord(unsigned short) {}
unsigned short GetFPUControlWord() {
  return kDefaultFPUControlWord;
}

#endif

}  // namespace qm
