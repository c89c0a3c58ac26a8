#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenegraph/texture_image.h"
#include "ui/win_control.h"

namespace qm::ui {

// A picture on the control's background colour: centred, and scaled down (keeping its
// proportions) when it is larger than the control; a smaller one keeps its size. OnClick runs
// when the user clicks the control.
class TImage : public TWinControl {
 public:
  explicit TImage(TComponent* aOwner = nullptr);
  ~TImage() override;

  std::string ClassName() const override { return "TImage"; }
  // The windowed control's, then "Picture" and "OnClick".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  // Reads a PNG, BMP or JPEG file; raises EImageLoadError (and keeps the picture it had) when
  // it cannot be read.
  void LoadFromFile(const std::string& aFileName);
  // The picture, nullptr for none.
  const std::shared_ptr<const scenegraph::TTextureImage>& Picture() const { return fPicture; }
  void SetPicture(std::shared_ptr<const scenegraph::TTextureImage> aPicture);
  int PictureWidth() const { return fPicture != nullptr ? fPicture->Width : 0; }
  int PictureHeight() const { return fPicture != nullptr ? fPicture->Height : 0; }
  // Where the picture is drawn, relative to the control; empty without a picture.
  TRect PictureRect() const;

  std::function<void(TControl& aSender)> OnClick;

  // The user clicked the control.
  void Click();

 private:
  std::shared_ptr<const scenegraph::TTextureImage> fPicture;
};

}  // namespace qm::ui
