#pragma once

#include <string>

#include "ui/win_control.h"

namespace qm::ui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A line of static text on its parent's background. It keeps the size it is given; with
// WordWrap a long text breaks into lines within it.
class TLabel : public TWinControl {
 public:
  explicit TLabel(TComponent* aOwner = nullptr);
  ~TLabel() override;

  std::string ClassName() const override { return "TLabel"; }
  // The windowed control's, then "Alignment" and "WordWrap".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment aAlignment);
  bool WordWrap() const { return fWordWrap; }
  void SetWordWrap(bool aWordWrap);
  // The control the label names: its access key ("&" in the caption, which then shows
  // underlined) and a click on the label choose that control, and a check box or radio button
  // without a caption of its own takes the label's as its accessible name.
  TWinControl* FocusControl() const { return fFocusControl; }
  void SetFocusControl(TWinControl* aControl);
  // The user clicked the label.
  void Click();

 protected:
  void TextChanged() override;

 private:
  TAlignment fAlignment = TAlignment::taLeftJustify;
  bool fWordWrap = false;
  TWinControl* fFocusControl = nullptr;
};

// What a click on the caption that names aControl does: a check box turns over, a radio
// button is checked, any other control takes the focus.
void ChooseNamedControl(TWinControl& aControl);

// Gives a check box or radio button without a caption of its own aCaption as its name.
void NameByCaption(TWinControl& aControl, const std::string& aCaption);

}  // namespace qm::ui
