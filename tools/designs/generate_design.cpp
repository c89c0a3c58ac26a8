// generate_design SEED: writes the design the generator makes from SEED as a .mobile file to
// standard output, for `quillmar-mobiles --design` and as a start for designs of one's own.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "designs/design_generator.h"
#include "designs/design_writer.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const unsigned long seed = argc == 2 ? std::strtoul(argv[1], &end, 10) : 0;
  if (argc != 2 || *argv[1] == '\0' || *end != '\0' || seed == 0 || seed > 0xFFFFFFFFul) {
    std::fputs("usage: generate_design SEED (1 to 4294967295)\n", stderr);
    return 2;
  }
  const std::string text =
      qm::designs::WriteMobileDesign(qm::designs::GenerateDesign(static_cast<std::uint32_t>(seed)));
  std::fputs(text.c_str(), stdout);
  return 0;
}
