#pragma once

#include <functional>
#include <string>

#include "ui/win_control.h"

namespace qm::ui {

// A round button with its caption beside it, one of a choice: the radio buttons with the same
// parent form a group, and checking one unchecks the others. OnClick runs when the button
// becomes checked, by the user's click or by code; unchecking runs nothing.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* aOwner = nullptr);
  ~TRadioButton() override;

  std::string ClassName() const override { return "TRadioButton"; }
  // The windowed control's, then "Checked" and "OnClick".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  bool Checked() const { return fChecked; }
  void SetChecked(bool aChecked);

  std::function<void(TControl& aSender)> OnClick;

  // A click of the button's window checks it.
  bool NotificationMessage(TMessage& aMessage) override;

 protected:
  void CreateParams(TCreateParams& aParams) override;
  void CreateWnd() override;

 private:
  // Shows Checked in the window.
  void UpdateCheck();

  bool fChecked = false;
};

}  // namespace qm::ui
