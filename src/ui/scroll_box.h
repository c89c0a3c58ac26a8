#pragma once

#include <string>

#include "ui/form.h"
#include "ui/win_control.h"

namespace qm::ui {

// A container whose children may reach below its bottom edge: then a vertical scroll bar at its
// right edge moves them up and down. The children aligned to the top stack from the top down
// and keep their own heights. BorderStyle bsSingle draws a sunken border (bsSizeable counts as
// bsSingle).
class TScrollBox : public TWinControl {
 public:
  explicit TScrollBox(TComponent* aOwner = nullptr);
  ~TScrollBox() override;

  std::string ClassName() const override { return "TScrollBox"; }
  // The windowed control's, then "BorderStyle".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle aStyle);
  // How far the border reaches in from each edge.
  int BorderWidth() const { return fBorderStyle == TBorderStyle::bsNone ? 0 : 2; }

  // The height of the children together, from the first one's top edge (unscrolled).
  int ContentHeight() const;
  // The height inside the border.
  int InnerHeight() const;
  bool ScrollBarShown() const { return ContentHeight() > InnerHeight(); }
  // The system's width of a vertical scroll bar.
  static int ScrollBarWidth();
  // How far the children are moved up: 0 up to ContentHeight() - InnerHeight().
  int ScrollPosition() const { return fScrollPosition; }
  void ScrollTo(int aPosition);

 protected:
  void AdjustClientRect(TRect& aRect) const override;

 private:
  int MaxScrollPosition() const;
  // Shows the range and the position in the window's scroll bar.
  void UpdateScrollBar() const;

  TBorderStyle fBorderStyle = TBorderStyle::bsSingle;
  // Brought back into its range whenever the children are placed.
  mutable int fScrollPosition = 0;
};

}  // namespace qm::ui
