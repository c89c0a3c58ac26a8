/*
 * Beeps and messages go straight to standard error, without asking for a backend.
 */
#include <cstdio>

#include "ui/dialogs.h"

namespace qm::ui {

void MessageBeep() {
  std::fputc('\a', stderr);
}

void ShowMessage(const std::string& aText) {
  std::fprintf(stderr, "%s\n", aText.c_str());
}

}  // namespace qm::ui
