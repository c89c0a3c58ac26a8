#pragma once

#include <string>

#include "base/color.h"

namespace qm::ui {

// The look that styled forms take: colours of faces (form and panel backgrounds), of text
// and of edit fields.
struct TStyle {
  std::string Name;
  TColor Face = 0;
  TColor Text = 0;
  TColor Window = 0;
};

// Makes the named style the active one ("Windows", the system's own look, or "Windows10
// SlateGray"). An unknown name leaves the active style as it was and returns false; with
// aShowErrorDialog the user is told so.
bool TrySetStyle(const std::string& aName, bool aShowErrorDialog);
const TStyle& ActiveStyle();

}  // namespace qm::ui
