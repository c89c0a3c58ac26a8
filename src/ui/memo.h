#pragma once

#include <string>

#include "ui/form.h"
#include "ui/string_list.h"
#include "ui/win_control.h"

namespace qm::ui {

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A box of several lines of text. Lines are its text a line each; a change of Lines shows at
// once, and what the user types comes back into Lines unless the memo is ReadOnly. ScrollBars
// says which scroll bars it has; BorderStyle bsSingle draws a sunken border (bsSizeable counts
// as bsSingle).
class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* aOwner = nullptr);
  ~TMemo() override;

  std::string ClassName() const override { return "TMemo"; }
  // The windowed control's, then "Lines" (a string list), "ReadOnly", "ScrollBars" and
  // "BorderStyle".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  TStringList& Lines() { return fLines; }
  TStringList* LinesObject() const { return &fLines; }
  // The lines as the window shows them: joined by CR LF, with no line end after the last.
  std::string Text() const;
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool aReadOnly);
  TScrollStyle ScrollBars() const { return fScrollBars; }
  void SetScrollBars(TScrollStyle aScrollBars);
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle aStyle);

  // The user changed the text to aText (lines split at CR LF, LF or CR); a read-only memo
  // keeps its lines.
  void UserEdited(const std::string& aText);

 private:
  // Gives the window the lines.
  void UpdateText();
  void UpdateReadOnly();

  // Reached from a const control as the object property "Lines".
  mutable TStringList fLines;
  bool fReadOnly = false;
  TScrollStyle fScrollBars = TScrollStyle::ssNone;
  TBorderStyle fBorderStyle = TBorderStyle::bsSingle;
  // Set while the user's text becomes the lines, so that it is not given back to the window.
  bool fUpdating = false;
};

}  // namespace qm::ui
