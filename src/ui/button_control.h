#pragma once

#include <functional>
#include <memory>

#include "ui/win_control.h"

namespace qm::ui {

class TButtonControlPeer;

// A button with its caption beside it that is checked or not: the base of the check box and
// the radio button. Its peer shows Checked in the button's window and passes the user's clicks
// on to the control.
class TButtonControl : public TWinControl {
 public:
  ~TButtonControl() override;

  // The windowed control's, then "Checked" and "OnClick".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  bool Checked() const { return fChecked; }
  void SetChecked(bool aChecked);

  std::function<void(TControl& aSender)> OnClick;

 protected:
  explicit TButtonControl(TComponent* aOwner);
  void SetPeer(std::unique_ptr<TButtonControlPeer> aPeer);
  // Runs after Checked changed and the window shows it.
  virtual void CheckedChanged() = 0;

 private:
  bool fChecked = false;
};

}  // namespace qm::ui
