/*
 * Keeps a shared picture for a control and works out where it is drawn. A new picture, from a file
 * or from code, goes through SetPicture, which asks for a repaint; PictureRect then fits it to the
 * control's current size.
 */
#include "ui/image.h"

#include <algorithm>

#include "ui/peers.h"

namespace qm::ui {

TImage::TImage(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::Image, *this));
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

const std::vector<TPropertyInfo>& TImage::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(), {OtherProperty("Picture"), OtherProperty("OnClick")});
  return properties;
}

void TImage::LoadFromFile(const std::string& aFileName) {
  SetPicture(scenegraph::LoadTextureImage(aFileName));
}

void TImage::SetPicture(std::shared_ptr<const scenegraph::TTextureImage> aPicture) {
  fPicture = std::move(aPicture);
  Invalidate();
}

// A missing picture, or one without a positive size, gives the empty rectangle before any
// division. A 210 by 100 picture in a 105 by 105 control becomes 105 by 50 and lies at {0, 27,
// 105, 77}.
TRect TImage::PictureRect() const {
  if (fPicture == nullptr || fPicture->Width <= 0 || fPicture->Height <= 0) {
    return TRect{};
  }
  int width = fPicture->Width;
  int height = fPicture->Height;
  // The products are formed in long long because two int sides multiplied can overflow.
  if (width > Width() || height > Height()) {
    // The side that overflows most sets the scale; the other follows it, rounded.
    if (static_cast<long long>(width) * Height() > static_cast<long long>(height) * Width()) {
      height = static_cast<int>((static_cast<long long>(height) * Width() + width / 2) / width);
      width = Width();
    } else {
      width = static_cast<int>((static_cast<long long>(width) * Height() + height / 2) / height);
      height = Height();
    }
  }
  const int left = (Width() - width) / 2;
  const int top = (Height() - height) / 2;
  return TRect{left, top, left + width, top + height};
}

void TImage::Click() {
  if (OnClick) {
    OnClick(*this);
  }
}

}  // namespace qm::ui
