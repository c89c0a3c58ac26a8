/*
 * Keeps the active style as a pointer into a fixed static table, which TrySetStyle moves and
 * ActiveStyle reads.
 */
#include "ui/style.h"

#include <array>

#include "ui/dialogs.h"

namespace qm::ui {

namespace {

const std::array<TStyle, 2>& Styles() {
  static const std::array<TStyle, 2> styles{{
      {"Windows", RGBColor(240, 240, 240), RGBColor(0, 0, 0), RGBColor(255, 255, 255)},
      {"Windows10 SlateGray", RGBColor(74, 82, 94), RGBColor(240, 242, 245), RGBColor(58, 64, 74)},
  }};
  return styles;
}

// Returns the pointer itself by reference, so that TrySetStyle can assign to it; it starts at the
// first entry and so is not null.
const TStyle*& Active() {
  static const TStyle* active = &Styles()[0];
  return active;
}

}  // namespace

bool TrySetStyle(const std::string& aName, bool aShowErrorDialog) {
  for (const TStyle& style : Styles()) {
    if (style.Name == aName) {
      Active() = &style;
      return true;
    }
  }
  if (aShowErrorDialog) {
    ShowMessage("Style '" + aName + "' not found.");
  }
  return false;
}

const TStyle& ActiveStyle() {
  return *Active();
}

}  // namespace qm::ui
