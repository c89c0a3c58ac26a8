#pragma once

#include <functional>
#include <vector>

#include "ui/component.h"

namespace qm::ui {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A rectangle in pixels: left and top inside, right and bottom just outside.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// A rectangle of a form with a parent control. Its bounds are pixels relative to the parent's
// client area; an aligned control takes its place in the parent whenever the parent's size
// changes: first the controls aligned to the top, then to the bottom, the left and the right,
// each kind in the order the controls came into the parent, and the rest goes to the client
// aligned ones. A change of size runs Resized, which fires OnResize and aligns the children;
// any change of bounds or of the parent then runs Moved on the control and its children.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* aOwner = nullptr) : TComponent(aOwner) {}
  ~TControl() override;

  TControl* Parent() const { return fParent; }
  void SetParent(TControl* aParent);
  // A control made with new and without an owner component may belong to its parent instead:
  // the parent frees it when the parent goes, as a frame made at run time goes with the box
  // that holds it. Freed earlier, it leaves its parent.
  bool OwnedByParent() const { return fOwnedByParent; }
  void SetOwnedByParent(bool aOwned) { fOwnedByParent = aOwned; }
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
  // An aligned control that changes its size has its parent align its children again.
  void SetBounds(int aLeft, int aTop, int aWidth, int aHeight);

  // Scales the control's size and the bounds of everything in it by aMultiplier / aDivider,
  // as a layout made for one screen resolution is shown at another; aligned children take
  // their places again afterwards.
  void ScaleBy(int aMultiplier, int aDivider);

  TAlign Align() const { return fAlign; }
  void SetAlign(TAlign aAlign);

  std::function<void(TControl& aSender)> OnResize;

 protected:
  virtual void Resized();
  // Runs after any change of the place in the form (own bounds, the parent, or a parent's
  // place), after Resized.
  virtual void Moved();
  // The part of the control that aligned children share (a border or bevel takes its edge);
  // aRect comes as the whole control, relative to itself.
  virtual void AdjustClientRect(TRect& aRect) const;
  void AlignControls();
  // Aligns the children of this control and of every control in it, outermost first.
  void RealignAll();
  // Frees the children that belong to this control now (a window frees them before it goes).
  void DestroyOwnedControls();

 private:
  TControl* fParent = nullptr;
  std::vector<TControl*> fControls;
  bool fOwnedByParent = false;
  bool fDestroying = false;
  bool fAligning = false;
  int fLeft = 0;
  int fTop = 0;
  int fWidth = 0;
  int fHeight = 0;
  TAlign fAlign = TAlign::alNone;
};

}  // namespace qm::ui
