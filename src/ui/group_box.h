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

  // The caption's height, which the top edge of the frame takes.
  static constexpr int kCaptionHeight = 15;
  static constexpr int kFrameWidth = 2;

 protected:
  void AdjustClientRect(TRect& aRect) const override;
};

}  // namespace qm::ui
