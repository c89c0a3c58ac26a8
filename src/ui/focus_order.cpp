/*
 * Works out the order in which Tab moves through a tree of controls. ReadingOrder sorts one
 * parent's children into rows, and the other searches recurse or filter on top of it, so tab
 * stops, radio groups and page controls follow the layout rather than the order of creation.
 * Nothing is cached: each call walks the controls as they stand. ActivateControl stands apart and
 * acts on a single control.
 */
#include "ui/focus_order.h"

#include <algorithm>

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/color_button.h"
#include "ui/page_control.h"
#include "ui/radio_button.h"
#include "ui/speed_button.h"
#include "ui/win_control.h"

namespace qm::ui {

namespace {

// A control that is not windowed counts as showing, so its children are still visited.
bool Shows(const TControl& aControl) {
  const auto* windowed = dynamic_cast<const TWinControl*>(&aControl);
  return windowed == nullptr || windowed->Showing();
}

bool Reachable(const TWinControl& aControl) {
  return aControl.TabStop() && aControl.Showing() && aControl.EnabledInParents();
}

void CollectTabOrder(const TControl& aParent, std::vector<TWinControl*>& aOrder) {
  const std::vector<TControl*> children = ReadingOrder(aParent);
  // The radio button of this parent that Tab stops at.
  const TRadioButton* radioStop = nullptr;
  for (TControl* child : children) {
    auto* radio = dynamic_cast<TRadioButton*>(child);
    // The first reachable button is held until a checked one turns up, and the first checked one
    // then stays: of A, B (checked) and C, Tab stops at B.
    if (radio != nullptr && Reachable(*radio) && (radioStop == nullptr || radio->Checked())) {
      if (radioStop == nullptr || !radioStop->Checked()) {
        radioStop = radio;
      }
    }
  }
  for (TControl* child : children) {
    if (!Shows(*child)) {
      continue;
    }
    auto* windowed = dynamic_cast<TWinControl*>(child);
    const bool isRadio = dynamic_cast<TRadioButton*>(child) != nullptr;
    if (windowed != nullptr && Reachable(*windowed) && (!isRadio || child == radioStop)) {
      aOrder.push_back(windowed);
    }
    // Runs even for a child that was not added, since a container without a tab stop may hold
    // controls that have one.
    CollectTabOrder(*child, aOrder);
  }
}

}  // namespace

std::vector<TControl*> ReadingOrder(const TControl& aParent) {
  std::vector<TControl*> children;
  for (int i = 0; i < aParent.ControlCount(); ++i) {
    children.push_back(aParent.Controls(i));
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const TControl* a, const TControl* b) { return a->Top() < b->Top(); });
  std::vector<TControl*> ordered;
  ordered.reserve(children.size());
  std::size_t rowStart = 0;
  while (rowStart < children.size()) {
    const TControl* first = children[rowStart];
    // The topmost control alone sets the row's height: with Top 10 and Height 25, a control at 34
    // joins the row and one at 35 starts the next. The minimum of 1 keeps controls of equal Top
    // together when the first has no height.
    const int rowBottom = first->Top() + std::max(first->Height(), 1);
    std::size_t rowEnd = rowStart + 1;
    while (rowEnd < children.size() && children[rowEnd]->Top() < rowBottom) {
      ++rowEnd;
    }
    std::stable_sort(children.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     children.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                     [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
    ordered.insert(ordered.end(), children.begin() + static_cast<std::ptrdiff_t>(rowStart),
                   children.begin() + static_cast<std::ptrdiff_t>(rowEnd));
    rowStart = rowEnd;
  }
  return ordered;
}

std::vector<TWinControl*> TabOrder(const TControl& aRoot) {
  std::vector<TWinControl*> order;
  CollectTabOrder(aRoot, order);
  return order;
}

std::vector<TRadioButton*> RadioGroup(const TRadioButton& aButton) {
  std::vector<TRadioButton*> group;
  if (const TControl* parent = aButton.Parent()) {
    for (TControl* child : ReadingOrder(*parent)) {
      auto* radio = dynamic_cast<TRadioButton*>(child);
      if (radio != nullptr && Reachable(*radio)) {
        group.push_back(radio);
      }
    }
  }
  return group;
}

TPageControl* PageControlFor(const TControl& aRoot, const TControl* aFocused) {
  // Starts at the focused control itself and goes outwards, so the innermost of nested page
  // controls wins.
  for (const TControl* control = aFocused; control != nullptr; control = control->Parent()) {
    if (auto* pages = dynamic_cast<TPageControl*>(const_cast<TControl*>(control));
        pages != nullptr && pages->Showing() && pages->PageCount() > 0) {
      return pages;
    }
  }
  TPageControl* first = nullptr;
  ForEachShowing(aRoot, [&first](TControl& aControl) {
    // The walk has no early exit, so the test on first keeps the earliest match.
    if (auto* pages = dynamic_cast<TPageControl*>(&aControl);
        first == nullptr && pages != nullptr && pages->PageCount() > 0) {
      first = pages;
    }
  });
  return first;
}

void ActivateControl(TWinControl& aControl) {
  // Focus is asked for before the action, so the control's handlers run after it.
  aControl.SetFocus();
  if (auto* box = dynamic_cast<TCheckBox*>(&aControl)) {
    box->Toggle();
  } else if (auto* radio = dynamic_cast<TRadioButton*>(&aControl)) {
    // Set rather than toggled: activating a checked radio button must not clear it.
    radio->SetChecked(true);
  } else if (auto* button = dynamic_cast<TButton*>(&aControl)) {
    button->Click();
  } else if (auto* speedButton = dynamic_cast<TSpeedButton*>(&aControl)) {
    speedButton->Click();
  } else if (auto* colorButton = dynamic_cast<TColorButton*>(&aControl)) {
    colorButton->Click();
  }
}

void ForEachShowing(const TControl& aRoot, const std::function<void(TControl&)>& aVisit) {
  for (TControl* child : ReadingOrder(aRoot)) {
    if (Shows(*child)) {
      aVisit(*child);
      ForEachShowing(*child, aVisit);
    }
  }
}

}  // namespace qm::ui
