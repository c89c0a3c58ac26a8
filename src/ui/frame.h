#pragma once

#include <string>

#include "ui/win_control.h"

namespace qm::ui {

// A group of controls made together as one part of a form (a slider, the scene's frame). It
// has no window of its own; the windows of its parts lie in the form's window.
class TFrame : public TWinControl {
 public:
  explicit TFrame(TComponent* aOwner = nullptr) : TWinControl(aOwner) {}

  std::string ClassName() const override { return "TFrame"; }
};

}  // namespace qm::ui
