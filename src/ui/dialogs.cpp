/*
 * Both functions pass the request to the windowing backend if there is one, and otherwise write to
 * standard error: the bell character or the text with a newline.
 */
#include "ui/dialogs.h"

#include <cstdio>

#include "ui/peers.h"

namespace qm::ui {

void MessageBeep() {
  if (const TBackend* backend = Backend()) {
    backend->MessageBeep();
  } else {
    std::fputc('\a', stderr);
  }
}

void ShowMessage(const std::string& aText) {
  if (const TBackend* backend = Backend()) {
    backend->ShowMessage(aText);
  } else {
    std::fprintf(stderr, "%s\n", aText.c_str());
  }
}

}  // namespace qm::ui
