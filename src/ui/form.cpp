// What forms do the same on every system.

#include "ui/form.h"

#include <algorithm>

#include "ui/access_key.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/focus_order.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/peers.h"
#include "ui/radio_button.h"
#include "ui/screen.h"

namespace qm::ui {

namespace {

constexpr std::uint16_t kKeyReturn = 0x0D;
constexpr std::uint16_t kKeyTab = 0x09;
constexpr std::uint16_t kKeyPageUp = 0x21;
constexpr std::uint16_t kKeyPageDown = 0x22;
constexpr std::uint16_t kKeyLeft = 0x25;
constexpr std::uint16_t kKeyUp = 0x26;
constexpr std::uint16_t kKeyRight = 0x27;
constexpr std::uint16_t kKeyDown = 0x28;
constexpr TShiftState kShift = 0x4;
constexpr TShiftState kControl = 0x8;

// The next (or previous) of aCount places from aIndex, round the end.
int Step(int aIndex, int aCount, bool aForward) {
  return ((aIndex + (aForward ? 1 : -1)) % aCount + aCount) % aCount;
}

// Shows the next or previous page of aPages, as a click on its tab does.
void TurnPage(TPageControl& aPages, bool aForward) {
  const int count = aPages.PageCount();
  aPages.SelectTab(Step(std::max(aPages.ActivePageIndex(), 0), count, aForward));
}

// The control that a label's or a group's caption names: the one given, else the first in it
// that Tab reaches.
TWinControl* NamedControl(TControl& aCaptionHolder, TWinControl* aGiven) {
  if (aGiven != nullptr) {
    return aGiven;
  }
  const std::vector<TWinControl*> inside = TabOrder(aCaptionHolder);
  return inside.empty() ? nullptr : inside.front();
}

// Searches depth first in child order, testing a child before what lies in it, and returns the
// first default button that is showing and enabled, or nullptr.
TButton* FindDefaultButton(const TControl& aParent) {
  for (int i = 0; i < aParent.ControlCount(); ++i) {
    TControl* child = aParent.Controls(i);
    if (auto* button = dynamic_cast<TButton*>(child);
        button != nullptr && button->Default && button->Showing() && button->EnabledInParents()) {
      return button;
    }
    if (TButton* inside = FindDefaultButton(*child)) {
      return inside;
    }
  }
  return nullptr;
}

}  // namespace

// TForm names only TFormPeer as a friend, and friendship is not inherited, so classes derived from
// the peer reach the form's protected and private methods through these two.
void TFormPeer::FormWndProc(TForm& aForm, TMessage& aMessage) {
  aForm.WndProc(aMessage);
}

void TFormPeer::CloseForm(TForm& aForm) {
  aForm.CloseForm();
}

// fPeer is the last member declared, so the others are initialized before the peer is made with a
// reference to this form. Without a peer the default colour stays.
TForm::TForm(TComponent* aOwner, std::string aClassName)
    : TControl(aOwner), fClassName(std::move(aClassName)), fPeer(MakePeer(&TBackend::Form, *this)) {
  if (fPeer != nullptr) {
    fColor = fPeer->DefaultColor();
  }
}

TForm::~TForm() {
  // The controls go first: they have windows inside this one.
  DestroyComponents();
  // The base destructors would free these too, but only after fPeer is gone.
  DestroyOwnedControls();
  if (fPeer != nullptr) {
    fPeer->DestroyWnd();
  }
}

void TForm::SetCaption(const std::string& aCaption) {
  fCaption = aCaption;
  if (fPeer != nullptr) {
    fPeer->UpdateCaption();
  }
}

void TForm::SetColor(TColor aColor) {
  fColor = aColor;
  if (fPeer != nullptr) {
    fPeer->Invalidate();
  }
}

THandle TForm::Handle() {
  if (fPeer == nullptr) {
    return nullptr;
  }
  // The window is made on demand. If the peer still has no handle afterwards, the result is
  // nullptr and the next call tries again.
  if (fPeer->Handle() == nullptr) {
    CreateHandle();
  }
  return fPeer->Handle();
}

bool TForm::HandleAllocated() const {
  return fPeer != nullptr && fPeer->Handle() != nullptr;
}

void TForm::CreateParams(TCreateParams& aParams) {
  aParams.Caption = fCaption;
  aParams.WinClassName = fClassName;
  aParams.X = Left();
  aParams.Y = Top();
  aParams.Width = Width();
  aParams.Height = Height();
  // The peer comes last, so it sees the form's values and can change them.
  if (fPeer != nullptr) {
    fPeer->CreateParams(aParams);
  }
}

// Needs a peer; Handle checks for one before calling.
void TForm::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  fVisible = fPeer->CreateWnd(params);
  // The controls' windows, in the new window.
  TControl::Moved();
}

// OnShow runs before Handle, so a caption or bounds set by the handler are already in the
// parameters when the window is first made.
void TForm::Show() {
  if (OnShow) {
    OnShow(*this);
  }
  if (Handle() != nullptr) {
    fPeer->Show();
  }
  fVisible = true;
}

void TForm::Hide() {
  if (fPeer != nullptr) {
    fPeer->Hide();
  }
  fVisible = false;
}

void TForm::Close() {
  // A peer that returns true has taken over the request; otherwise the form closes directly.
  if (fPeer == nullptr || !fPeer->Close()) {
    CloseForm();
  }
}

void TForm::CloseForm() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) {
    OnClose(*this, action);
  }
  // A handler keeps the form open by setting caNone. The peer is asked next, and the form is
  // hidden only if CloseMainForm returns false.
  if (action != TCloseAction::caNone && (fPeer == nullptr || !fPeer->CloseMainForm())) {
    Hide();
  }
}

void TForm::Moved() {
  if (fPeer != nullptr) {
    fPeer->PlaceWindow();
  }
  TControl::Moved();
}

void TForm::DefaultHandler(TMessage& aMessage) {
  if (fPeer != nullptr) {
    fPeer->DefaultHandler(aMessage);
  } else {
    aMessage.Result = 0;
  }
}

void TForm::WndProc(TMessage& aMessage) {
  if (fPeer != nullptr) {
    fPeer->WndProc(aMessage);
  } else {
    DefaultHandler(aMessage);
  }
}

void TForm::AfterConstruction() {
  if (OnCreate) {
    OnCreate(*this);
  }
}

void TForm::BeforeDestruction() {
  if (OnDestroy) {
    OnDestroy(*this);
  }
}

const std::vector<TPropertyInfo>& TForm::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties =
      InheritProperties(TComponent::PublishedProperties(),
                        {TextProperty<TForm>("Caption", &TForm::Caption, &TForm::SetCaption)});
  return properties;
}

void TForm::ScaleToPixelsPerInch(int aPixelsPerInch) {
  if (aPixelsPerInch <= 0 || aPixelsPerInch == fPixelsPerInch) {
    return;
  }
  // Handlers that run while the controls change size already see the new resolution.
  const int from = fPixelsPerInch;
  fPixelsPerInch = aPixelsPerInch;
  MinClientWidth = ScalePixels(MinClientWidth, aPixelsPerInch, from);
  MinClientHeight = ScalePixels(MinClientHeight, aPixelsPerInch, from);
  ScaleBy(aPixelsPerInch, from);
}

int TForm::Scaled(int aDesignPixels) const {
  // Always counts from 96, whatever scaling came before: at 144, a length of 10 gives 15.
  return ScalePixels(aDesignPixels, fPixelsPerInch, 96);
}

TWinControl* TForm::ActiveControl() const {
  TWinControl* active = nullptr;
  ForEachShowing(*this, [&active](TControl& aControl) {
    if (auto* windowed = dynamic_cast<TWinControl*>(&aControl);
        active == nullptr && windowed != nullptr && windowed->Focused()) {
      active = windowed;
    }
  });
  return active;
}

bool TForm::SelectFirst() {
  const std::vector<TWinControl*> order = TabOrder(*this);
  if (order.empty()) {
    return false;
  }
  order.front()->SetFocus();
  return true;
}

bool TForm::NavigationKey(std::uint16_t aKey, TShiftState aShift) {
  TWinControl* focused = ActiveControl();
  const bool shift = (aShift & kShift) != 0;
  const bool control = (aShift & kControl) != 0;
  if (control && (aKey == kKeyTab || aKey == kKeyPageDown || aKey == kKeyPageUp)) {
    TPageControl* pages = PageControlFor(*this, focused);
    if (pages == nullptr) {
      return false;
    }
    TurnPage(*pages, aKey == kKeyTab ? !shift : aKey == kKeyPageDown);
    // The focus stays on the tabs, or comes to them from a page that went.
    if (focused == nullptr || !focused->Showing()) {
      pages->SetFocus();
    }
    return true;
  }
  if (aKey == kKeyTab && !control) {
    const std::vector<TWinControl*> order = TabOrder(*this);
    if (order.empty()) {
      return false;
    }
    // A radio button that is not the group's stop still finds its place through its group.
    const auto found = std::find(order.begin(), order.end(), focused);
    int index = -1;
    if (found != order.end()) {
      index = static_cast<int>(found - order.begin());
    } else if (auto* radio = dynamic_cast<TRadioButton*>(focused)) {
      for (TRadioButton* member : RadioGroup(*radio)) {
        if (const auto stop = std::find(order.begin(), order.end(), member); stop != order.end()) {
          index = static_cast<int>(stop - order.begin());
        }
      }
    }
    const int count = static_cast<int>(order.size());
    const int next = index < 0 ? (shift ? count - 1 : 0) : Step(index, count, !shift);
    order[static_cast<std::size_t>(next)]->SetFocus();
    return true;
  }
  if (auto* radio = dynamic_cast<TRadioButton*>(focused);
      radio != nullptr && !control &&
      (aKey == kKeyLeft || aKey == kKeyUp || aKey == kKeyRight || aKey == kKeyDown)) {
    const std::vector<TRadioButton*> group = RadioGroup(*radio);
    const auto found = std::find(group.begin(), group.end(), radio);
    if (group.size() < 2 || found == group.end()) {
      return true;  // a single radio button keeps the focus, as the system's does
    }
    const int next = Step(static_cast<int>(found - group.begin()), static_cast<int>(group.size()),
                          aKey == kKeyRight || aKey == kKeyDown);
    ActivateControl(*group[static_cast<std::size_t>(next)]);
    return true;
  }
  return false;
}

bool TForm::AccessKey(char32_t aKey) {
  const char32_t key = AccessKeyFold(aKey);
  TControl* chosen = nullptr;
  TTabSheet* chosenTab = nullptr;
  ForEachShowing(*this, [&](TControl& aControl) {
    if (chosen != nullptr || chosenTab != nullptr) {
      return;
    }
    auto* windowed = dynamic_cast<TWinControl*>(&aControl);
    if (windowed == nullptr || !windowed->EnabledInParents()) {
      return;
    }
    if (auto* pages = dynamic_cast<TPageControl*>(windowed)) {
      for (int i = 0; i < pages->PageCount(); ++i) {
        if (AccessKeyOf(pages->Pages(i)->Caption()) == key) {
          chosenTab = pages->Pages(i);
          return;
        }
      }
      return;
    }
    if (dynamic_cast<TTabSheet*>(windowed) == nullptr && AccessKeyOf(windowed->Caption()) == key) {
      chosen = windowed;
    }
  });
  if (chosenTab != nullptr) {
    TPageControl* pages = chosenTab->PageControl();
    if (pages->ActivePage() != chosenTab) {
      pages->SelectTab(chosenTab->PageIndex());
    }
    pages->SetFocus();
    return true;
  }
  if (chosen == nullptr) {
    return false;
  }
  TWinControl* target = nullptr;
  bool choose = true;
  if (auto* label = dynamic_cast<TLabel*>(chosen)) {
    target = NamedControl(*label, label->FocusControl());
    // A label names a list or a slider: the focus goes there; a box or a radio button beside
    // it is chosen as if its own caption were pressed.
    choose = dynamic_cast<TButtonControl*>(target) != nullptr;
  } else if (auto* group = dynamic_cast<TGroupBox*>(chosen)) {
    target = NamedControl(*group, group->FocusControl());
    choose = target != nullptr && target == group->FocusControl();
  } else {
    target = dynamic_cast<TWinControl*>(chosen);
    choose = true;
  }
  if (target == nullptr || !target->TabStop()) {
    return true;
  }
  if (choose) {
    ActivateControl(*target);
  } else {
    target->SetFocus();
  }
  return true;
}

int TForm::MonitorPixelsPerInch() const {
  return fMonitorPixelsPerInch > 0 ? fMonitorPixelsPerInch : ScreenPixelsPerInch();
}

void TForm::ChangeMonitorPixelsPerInch(int aPixelsPerInch) {
  const int from = MonitorPixelsPerInch();
  if (aPixelsPerInch <= 0 || aPixelsPerInch == from) {
    return;
  }
  fMonitorPixelsPerInch = aPixelsPerInch;
  BeginPlacement();
  // The layout keeps its size relative to the monitor: a form laid out for the screen's
  // resolution goes on to the new one, an unscaled one by the same factor.
  ScaleToPixelsPerInch(ScalePixels(fPixelsPerInch, aPixelsPerInch, from));
  if (fPeer != nullptr) {
    fPeer->UpdateFonts();
  }
  // Rows of tabs and captions in the new fonts may leave the pages other room.
  RealignAll();
  EndPlacement();
  if (OnAfterMonitorDpiChanged) {
    OnAfterMonitorDpiChanged(*this);
  }
}

void TForm::EndPlacement() {
  if (fPlacementDepth > 0 && --fPlacementDepth == 0) {
    TControl::Moved();
  }
}

// False means the key was not used, either because it is not Enter or because no default button is
// available.
bool TForm::DialogKey(std::uint16_t aKey) {
  if (aKey == kKeyReturn) {
    if (TButton* button = FindDefaultButton(*this)) {
      button->Click();
      return true;
    }
  }
  return false;
}

}  // namespace qm::ui
