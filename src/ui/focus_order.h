#pragma once

#include <functional>
#include <vector>

#include "ui/control.h"

namespace qm::ui {

class TPageControl;
class TRadioButton;
class TWinControl;

// The children of aParent in reading order: by rows from the top, each row from the left. A
// control starts a new row when it lies wholly below the first control of the row before.
std::vector<TControl*> ReadingOrder(const TControl& aParent);

// The controls in aRoot that the keyboard reaches, in the order Tab visits them: each
// control before what lies in it (so a page control's tabs before its page), the children of
// each control in reading order. Only controls that take the focus (TabStop), show and are
// enabled count; of the radio buttons of one parent only the checked one (or the first, when
// none is checked) is visited, the arrow keys move within them.
std::vector<TWinControl*> TabOrder(const TControl& aRoot);

// The radio buttons that lie in aButton's parent with it, show and are enabled, in reading
// order (aButton among them).
std::vector<TRadioButton*> RadioGroup(const TRadioButton& aButton);

// The page control whose pages Ctrl+Tab turns for a focus on aFocused: the one it lies in
// (or that it is), else the first in aRoot. Nullptr when there is none.
TPageControl* PageControlFor(const TControl& aRoot, const TControl* aFocused);

// Gives aControl the focus and does what the user's choice of it does: a check box turns over,
// a radio button is checked, a push button is pressed.
void ActivateControl(TWinControl& aControl);

// Calls aVisit with every control in aRoot that shows, in reading order, each control before
// what lies in it.
void ForEachShowing(const TControl& aRoot, const std::function<void(TControl&)>& aVisit);

}  // namespace qm::ui
