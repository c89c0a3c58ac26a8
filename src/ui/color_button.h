#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/color.h"
#include "ui/win_control.h"

namespace qm::ui {

// A push button that shows a colour (its Color, black at first). A click opens the system's
// colour dialog with every colour offered and the button's colour chosen; when the user
// confirms the dialog with OK, that colour becomes the button's and OnChange runs, even for the
// colour it had, since the user chose it. Cancel changes nothing.
class TColorButton : public TWinControl {
 public:
  explicit TColorButton(TComponent* aOwner = nullptr);
  ~TColorButton() override;

  std::string ClassName() const override { return "TColorButton"; }
  // The windowed control's, then "OnChange".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  std::function<void(TControl& aSender)> OnChange;

  // The user confirmed aColor in the colour dialog.
  void ChooseColor(TColor aColor);
  // The user clicked the button: the dialog opens where there is a windowing system.
  void Click();

 private:
  // The dialog's own colours, kept from one opening to the next.
  std::array<TColor, 16> fCustomColors{};
};

}  // namespace qm::ui
