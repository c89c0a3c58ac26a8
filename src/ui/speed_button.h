#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/bitmap.h"
#include "ui/win_control.h"

namespace qm::ui {

// A button that shows a caption, a glyph or both (the glyph left of the caption), and never
// takes the keyboard. A flat one shows its edge only while the pointer is over it. A press
// with the left mouse button that is let go over the button clicks it; let go elsewhere, it
// does nothing.
class TSpeedButton : public TWinControl {
 public:
  explicit TSpeedButton(TComponent* aOwner = nullptr);
  ~TSpeedButton() override;

  std::string ClassName() const override { return "TSpeedButton"; }
  // The windowed control's, then "Flat", "Glyph" and "OnClick".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  bool Flat() const { return fFlat; }
  void SetFlat(bool aFlat);
  TBitmap* Glyph() const { return fGlyph.get(); }
  void SetGlyph(const TBitmap& aGlyph);

  std::function<void(TControl& aSender)> OnClick;
  void Click();

  // The pointer's doings, as the button's window reports them; a disabled button ignores them.
  void MouseEnter();
  void MouseLeave();
  void MouseDown();
  void MouseUp();
  // The pointer is over the button.
  bool Hot() const { return fHot; }
  // The left button went down on it and is still down.
  bool Pressed() const { return fPressed; }

 private:
  bool fFlat = false;
  std::unique_ptr<TBitmap> fGlyph;
  bool fHot = false;
  bool fPressed = false;
};

}  // namespace qm::ui
