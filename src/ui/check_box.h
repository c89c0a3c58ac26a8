#pragma once

#include <functional>
#include <string>

#include "ui/win_control.h"

namespace qm::ui {

// A box with a tick and its caption beside it. OnClick runs whenever Checked changes: when the
// user clicks the box and when code sets a new state, so that a handler sees every change.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* aOwner = nullptr);
  ~TCheckBox() override;

  std::string ClassName() const override { return "TCheckBox"; }
  // The windowed control's, then "Checked" and "OnClick".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  bool Checked() const { return fChecked; }
  void SetChecked(bool aChecked);

  std::function<void(TControl& aSender)> OnClick;

  // The user clicked the box: the tick turns over.
  void Toggle();
  // A click of the box's window.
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
