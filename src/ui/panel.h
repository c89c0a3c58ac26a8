#pragma once

#include <string>

#include "ui/win_control.h"

namespace qm::ui {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with a frame: an outer bevel at its edge, a border of BorderWidth pixels inside
// it, an inner bevel inside the border, each bevel BevelWidth pixels wide; its caption is drawn
// in its middle. Aligned children share what lies inside the frame.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* aOwner = nullptr);
  ~TPanel() override;

  std::string ClassName() const override { return "TPanel"; }
  // The windowed control's, then "BevelInner", "BevelOuter", "BevelWidth" and "BorderWidth".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  TBevelCut BevelInner() const { return fBevelInner; }
  void SetBevelInner(TBevelCut aBevel);
  TBevelCut BevelOuter() const { return fBevelOuter; }
  void SetBevelOuter(TBevelCut aBevel);
  int BevelWidth() const { return fBevelWidth; }
  void SetBevelWidth(int aWidth);
  int BorderWidth() const { return fBorderWidth; }
  void SetBorderWidth(int aWidth);
  // How far the frame reaches in from each edge.
  int FrameWidth() const;

 protected:
  void AdjustClientRect(TRect& aRect) const override;

 private:
  void FrameChanged();

  TBevelCut fBevelInner = TBevelCut::bvNone;
  TBevelCut fBevelOuter = TBevelCut::bvRaised;
  int fBevelWidth = 1;
  int fBorderWidth = 0;
};

}  // namespace qm::ui
