#include "ui/control.h"

#include <algorithm>

namespace qm::ui {

TControl::~TControl() {
  SetParent(nullptr);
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
  }
  fParent = aParent;
  if (fParent != nullptr) {
    fParent->fControls.push_back(this);
    fParent->AlignControls();
  }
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
}

int TControl::FormLeft() const {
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

void TControl::AlignControls() {
  int left = 0;
  int top = 0;
  int right = fWidth;
  int bottom = fHeight;
  for (TControl* child : fControls) {
    switch (child->fAlign) {
      case TAlign::alNone:
        break;
      case TAlign::alTop:
        child->SetBounds(left, top, right - left, child->fHeight);
        top += child->fHeight;
        break;
      case TAlign::alBottom:
        child->SetBounds(left, bottom - child->fHeight, right - left, child->fHeight);
        bottom -= child->fHeight;
        break;
      case TAlign::alLeft:
        child->SetBounds(left, top, child->fWidth, bottom - top);
        left += child->fWidth;
        break;
      case TAlign::alRight:
        child->SetBounds(right - child->fWidth, top, child->fWidth, bottom - top);
        right -= child->fWidth;
        break;
      case TAlign::alClient:
        child->SetBounds(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
        break;
    }
  }
}

}  // namespace qm::ui
