#pragma once

#include <functional>
#include <string>

#include "ui/win_control.h"

namespace qm::ui {

// A push button. OnClick runs when it is pressed (or with Enter, when it is the form's
// default button, which Default makes it when its window is made).
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* aOwner = nullptr);
  ~TButton() override;

  std::string ClassName() const override { return "TButton"; }
  // The windowed control's, then "Default" and "OnClick".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  bool Default = false;
  std::function<void(TControl& aSender)> OnClick;

  void Click();
};

}  // namespace qm::ui
