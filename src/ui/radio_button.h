#pragma once

#include <string>

#include "ui/button_control.h"

namespace qm::ui {

// A round button with its caption beside it, one of a choice: the radio buttons with the same
// parent form a group, and checking one unchecks the others. OnClick runs when the button
// becomes checked, by the user's click or by code; unchecking runs nothing.
class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* aOwner = nullptr);
  ~TRadioButton() override;

  std::string ClassName() const override { return "TRadioButton"; }

 protected:
  void CheckedChanged() override;
};

}  // namespace qm::ui
