#include "ui/label.h"

#include <windows.h>

namespace qm::ui {

void TLabel::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  aParams.WinClassName = "STATIC";
  // The text as it is: an ampersand is a character, not the mark of an access key.
  aParams.Style |= SS_NOPREFIX;
  // The system breaks right-aligned and centred static text into lines in any case.
  switch (fAlignment) {
    case TAlignment::taLeftJustify:
      aParams.Style |= fWordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
      break;
    case TAlignment::taRightJustify:
      aParams.Style |= SS_RIGHT;
      break;
    case TAlignment::taCenter:
      aParams.Style |= SS_CENTER;
      break;
  }
}

}  // namespace qm::ui
