#pragma once

#include <string>

namespace qm::ui {

// The system's default beep.
void MessageBeep();
// A message to the user with an OK button (on Windows a message box; elsewhere the text goes
// to the standard error stream).
void ShowMessage(const std::string& aText);

}  // namespace qm::ui
