#pragma once

#include <functional>
#include <vector>

#include "ui/component.h"

namespace qm::ui {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A rectangle of a form with a parent control. Its bounds are pixels relative to the parent's
// client area; an aligned control takes its place in the parent whenever the parent's size
// changes. A change of size runs Resized, which fires OnResize and aligns the children; any
// change of bounds then runs Moved on the control and its children.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* aOwner = nullptr) : TComponent(aOwner) {}
  ~TControl() override;

  TControl* Parent() const { return fParent; }
  void SetParent(TControl* aParent);
  int ControlCount() const { return static_cast<int>(fControls.size()); }
  TControl* Controls(int aIndex) const { return fControls.at(static_cast<size_t>(aIndex)); }

  int Left() const { return fLeft; }
  int Top() const { return fTop; }
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  // The position in the client area of the control at the top of the parent chain (the form).
  int FormLeft() const;
  int FormTop() const;
  int ClientWidth() const { return fWidth; }
  int ClientHeight() const { return fHeight; }
  void SetBounds(int aLeft, int aTop, int aWidth, int aHeight);

  TAlign Align() const { return fAlign; }
  void SetAlign(TAlign aAlign);

  std::function<void(TControl& aSender)> OnResize;

 protected:
  virtual void Resized();
  // Runs after any change of the place in the form (own bounds or a parent's), after Resized.
  virtual void Moved();

 private:
  void AlignControls();

  TControl* fParent = nullptr;
  std::vector<TControl*> fControls;
  int fLeft = 0;
  int fTop = 0;
  int fWidth = 0;
  int fHeight = 0;
  TAlign fAlign = TAlign::alNone;
};

}  // namespace qm::ui
