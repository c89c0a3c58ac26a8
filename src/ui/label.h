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

 private:
  TAlignment fAlignment = TAlignment::taLeftJustify;
  bool fWordWrap = false;
};

}  // namespace qm::ui
