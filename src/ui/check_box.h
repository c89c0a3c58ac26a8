#pragma once

#include <string>

#include "ui/button_control.h"

namespace qm::ui {

// A box with a tick and its caption beside it. OnClick runs whenever Checked changes: when the
// user clicks the box and when code sets a new state, so that a handler sees every change.
class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* aOwner = nullptr);
  ~TCheckBox() override;

  std::string ClassName() const override { return "TCheckBox"; }

  // The user clicked the box: the tick turns over.
  void Toggle();

 protected:
  void CheckedChanged() override;
};

}  // namespace qm::ui
