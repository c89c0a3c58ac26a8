#pragma once

#include <string>

#include "ui/win_control.h"

namespace qm::ui {

// A container framed by an etched line with its caption in the frame's top edge. Aligned
// children share what lies inside the frame, below the caption.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* aOwner = nullptr);
  ~TGroupBox() override;

  std::string ClassName() const override { return "TGroupBox"; }

  // The control the caption names, as a label's (label.h): a radio button in the group that
  // has no caption of its own. A click on the caption chooses it.
  TWinControl* FocusControl() const { return fFocusControl; }
  void SetFocusControl(TWinControl* aControl);
  // The user clicked the caption.
  void Click();

  // The caption's height, which the top edge of the frame takes.
  static constexpr int kCaptionHeight = 15;
  static constexpr int kFrameWidth = 2;

 protected:
  void AdjustClientRect(TRect& aRect) const override;
  void TextChanged() override;

 private:
  TWinControl* fFocusControl = nullptr;
};

}  // namespace qm::ui
