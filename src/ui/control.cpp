/*
 * Keeps the tree of parent and child controls and lays out the aligned ones. A change of bounds
 * runs down the tree: SetBounds stores it, Resized aligns the children through their own
 * SetBounds, and Moved then tells the whole subtree. A resized aligned child also calls up to its
 * parent, and fAligning and fDestroying stop that from starting nested rounds.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/screen.h"

namespace qm::ui {

TControl::~TControl() {
  // Nothing is aligned any more while the control and its children go.
  fDestroying = true;
  // Leaving the parent comes first, so the remaining siblings are aligned without this control
  // before its own children go.
  SetParent(nullptr);
  DestroyOwnedControls();
  // The children still listed belong to others and live on; without this their fParent would point
  // to a freed control.
  for (TControl* child : fControls) {
    child->fParent = nullptr;
  }
}

void TControl::SetParent(TControl* aParent) {
  if (aParent == fParent) {
    return;
  }
  if (fParent != nullptr) {
    auto& siblings = fParent->fControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    fParent->AlignControls();
  }
  fParent = aParent;
  if (fParent != nullptr) {
    // A new child goes to the end of the list, so it is placed after the earlier children with the
    // same alignment.
    fParent->fControls.push_back(this);
    fParent->AlignControls();
  }
  Moved();
}

void TControl::DestroyOwnedControls() {
  const bool destroying = fDestroying;
  fDestroying = true;
  // The last one that came first, as owners free what they own; a child that goes takes
  // itself out of the list.
  for (;;) {
    // The search starts afresh after each delete, because the child's destructor erases it from
    // fControls and that invalidates the iterators.
    auto owned = std::find_if(fControls.rbegin(), fControls.rend(),
                              [](const TControl* aChild) { return aChild->fOwnedByParent; });
    if (owned == fControls.rend()) {
      break;
    }
    delete *owned;
  }
  // In the destructor the flag was already true and stays so; called on a living control, this
  // lets alignment work again.
  fDestroying = destroying;
}

void TControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
  aWidth = std::max(aWidth, 0);
  aHeight = std::max(aHeight, 0);
  const bool resized = aWidth != fWidth || aHeight != fHeight;
  const bool moved = resized || aLeft != fLeft || aTop != fTop;
  fLeft = aLeft;
  fTop = aTop;
  fWidth = aWidth;
  fHeight = aHeight;
  if (resized) {
    Resized();
  }
  if (moved) {
    Moved();
  }
  // While the parent is aligning, the new size is part of its own round, so it is not called back.
  // A child with alNone takes no room from its siblings and needs no new round.
  if (resized && fAlign != TAlign::alNone && fParent != nullptr && !fParent->fAligning) {
    fParent->AlignControls();
  }
}

int TControl::FormLeft() const {
  // The topmost control counts as 0, so the form's place on the desktop is left out: a control at
  // 10 in a panel at 20 on a form at 300 gives 30.
  return fParent == nullptr ? 0 : fLeft + fParent->FormLeft();
}

int TControl::FormTop() const {
  return fParent == nullptr ? 0 : fTop + fParent->FormTop();
}

void TControl::Moved() {
  for (TControl* child : fControls) {
    child->Moved();
  }
}

void TControl::ScaleBy(int aMultiplier, int aDivider) {
  if (aMultiplier == aDivider || aDivider == 0) {
    return;
  }
  // Depth first: each child scales what lies in it, then takes its own scaled bounds.
  struct TScaler {
    int fMultiplier;
    int fDivider;
    int Scale(int aPixels) const { return ScalePixels(aPixels, fMultiplier, fDivider); }
    void ScaleChildren(TControl& aControl) const {
      // SetBounds can fire OnResize, whose handler may change fControls, so the loop runs over a
      // copy.
      const std::vector<TControl*> children = aControl.fControls;
      for (TControl* child : children) {
        ScaleChildren(*child);
        child->SetBounds(Scale(child->fLeft), Scale(child->fTop), Scale(child->fWidth),
                         Scale(child->fHeight));
      }
    }
  } scaler{aMultiplier, aDivider};
  scaler.ScaleChildren(*this);
  SetBounds(fLeft, fTop, scaler.Scale(fWidth), scaler.Scale(fHeight));
  // While the children were scaled, aligned ones could be placed against a parent that still had
  // its old size. This pass from the top down puts them right once all sizes are final.
  RealignAll();
}

void TControl::RealignAll() {
  AlignControls();
  const std::vector<TControl*> children = fControls;
  for (TControl* child : children) {
    child->RealignAll();
  }
}

void TControl::SetAlign(TAlign aAlign) {
  fAlign = aAlign;
  if (fParent != nullptr) {
    fParent->AlignControls();
  }
}

void TControl::Resized() {
  if (OnResize) {
    OnResize(*this);
  }
  AlignControls();
}

void TControl::AdjustClientRect(TRect&) const {}

void TControl::AlignControls() {
  if (fDestroying || fAligning) {
    return;
  }
  // Sizes set while the children are placed do not start another round.
  struct TAligning {
    bool& fFlag;
    // The destructor clears the flag on every way out, also when a resize handler throws.
    explicit TAligning(bool& aFlag) : fFlag(aFlag) { fFlag = true; }
    ~TAligning() { fFlag = false; }
  } aligning(fAligning);
  // Each placed child cuts its strip off this rectangle. In a 200 by 100 control without a border,
  // a top child 20 high leaves Top at 20, a left child 50 wide leaves Left at 50, and the client
  // child gets 150 by 80 at (50, 20).
  TRect rect{0, 0, fWidth, fHeight};
  AdjustClientRect(rect);
  // A handler of a child's resize may change the list; the children as they are now are placed.
  const std::vector<TControl*> children = fControls;
  for (const TAlign kind :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (TControl* child : children) {
      if (child->fAlign != kind) {
        continue;
      }
      switch (kind) {
        case TAlign::alTop:
          child->SetBounds(rect.Left, rect.Top, rect.Right - rect.Left, child->fHeight);
          // The height is read after SetBounds, so a change made by the child's OnResize handler
          // counts for the next one.
          rect.Top += child->fHeight;
          break;
        case TAlign::alBottom:
          child->SetBounds(rect.Left, rect.Bottom - child->fHeight, rect.Right - rect.Left,
                           child->fHeight);
          rect.Bottom -= child->fHeight;
          break;
        case TAlign::alLeft:
          child->SetBounds(rect.Left, rect.Top, child->fWidth, rect.Bottom - rect.Top);
          rect.Left += child->fWidth;
          break;
        case TAlign::alRight:
          child->SetBounds(rect.Right - child->fWidth, rect.Top, child->fWidth,
                           rect.Bottom - rect.Top);
          rect.Right -= child->fWidth;
          break;
        case TAlign::alClient:
          // The rectangle is not reduced here, so several client-aligned children get the same
          // area. The sizes stop at 0 when the other strips have used up the room.
          child->SetBounds(rect.Left, rect.Top, std::max(rect.Right - rect.Left, 0),
                           std::max(rect.Bottom - rect.Top, 0));
          break;
        case TAlign::alNone:
          break;
      }
    }
  }
}

}  // namespace qm::ui
