// design_hashes SEED...: for each seed, "SEED HASH" with the 64-bit FNV-1a hash of the written
// design that the generator makes from it, so that the designs of two systems can be compared
// by a line each.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "designs/design_generator.h"
#include "designs/design_writer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: design_hashes SEED...\n", stderr);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[i], &end, 10);
    if (*argv[i] == '\0' || *end != '\0' || seed > 0xFFFFFFFFul) {
      std::fprintf(stderr, "design_hashes: \"%s\" is no seed\n", argv[i]);
      return 2;
    }
    const std::string text = qm::designs::WriteMobileDesign(
        qm::designs::GenerateDesign(static_cast<std::uint32_t>(seed)));
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text) {
      hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    std::printf("%lu %016" PRIX64 "\n", seed, hash);
  }
  return 0;
}
