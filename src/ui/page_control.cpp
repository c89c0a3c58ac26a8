/*
 * Ties tab sheets to a page control and keeps the tabs, the active page and the visible sheet in
 * step. A sheet joins or leaves through SetPageControl, which calls InsertPage or RemovePage;
 * these change the page list, refresh the tabs and then settle which sheet shows. The page area
 * comes from the window when there is one and is otherwise estimated from the captions. Both
 * classes hold plain pointers to each other, so each destructor undoes the link.
 */
#include "ui/page_control.h"

#include <algorithm>

#include "ui/access_key.h"
#include "ui/peers.h"
#include "ui/screen.h"

namespace qm::ui {

TTabSheet::TTabSheet(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::TabSheet, *this));
}

TTabSheet::~TTabSheet() {
  // Leaves the page list, so that the page control keeps no pointer to a destroyed sheet.
  SetPageControl(nullptr);
}

void TTabSheet::SetPageControl(TPageControl* aPageControl) {
  if (aPageControl == fPageControl) {
    return;
  }
  if (fPageControl != nullptr) {
    // Runs while fPageControl still names the old control, which picks another active page if this
    // one was showing.
    fPageControl->RemovePage(this);
  }
  fPageControl = aPageControl;
  if (fPageControl != nullptr) {
    SetAlign(TAlign::alClient);
    // The parent is set before InsertPage, because that call aligns the page control's children
    // and may show this sheet at once.
    SetParent(fPageControl);
    fPageControl->InsertPage(this);
  } else {
    SetParent(nullptr);
  }
}

int TTabSheet::PageIndex() const {
  if (fPageControl == nullptr) {
    return -1;
  }
  const auto& pages = fPageControl->fPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::TextChanged() {
  TWinControl::TextChanged();
  if (fPageControl != nullptr) {
    fPageControl->PageCaptionChanged(this);
  }
}

TPageControl::TPageControl(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::PageControl, *this));
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  for (TTabSheet* page : fPages) {
    // Without its back pointer, a sheet destroyed later returns early from SetPageControl instead
    // of calling into a page control that is gone.
    page->fPageControl = nullptr;
  }
  fPages.clear();
  fActivePage = nullptr;
}

const std::vector<TPropertyInfo>& TPageControl::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties =
      InheritProperties(TWinControl::PublishedProperties(),
                        {ObjectProperty<TPageControl>("ActivePage", &TPageControl::ActivePage),
                         OtherProperty("MultiLine"), OtherProperty("OnChange")});
  return properties;
}

void TPageControl::SetActivePage(TTabSheet* aPage) {
  if (aPage != nullptr && aPage->fPageControl != this) {
    aPage = nullptr;
  }
  fActivePage = aPage;
  ShowActivePage();
  UpdateTabIndex();
}

int TPageControl::ActivePageIndex() const {
  return fActivePage != nullptr ? fActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int aIndex) {
  // The range is checked first because Pages uses at(), which throws on a bad index.
  SetActivePage(aIndex >= 0 && aIndex < PageCount() ? Pages(aIndex) : nullptr);
}

void TPageControl::SetMultiLine(bool aMultiLine) {
  if (aMultiLine != fMultiLine) {
    fMultiLine = aMultiLine;
    RecreateWnd();
    // Other tab rows may change the height left for the pages, so they are placed again.
    AlignControls();
  }
}

void TPageControl::SelectTab(int aIndex) {
  SetActivePageIndex(aIndex);
  // Runs after the switch, so the handler already sees the new ActivePage.
  if (OnChange) {
    OnChange(*this);
  }
}

int TPageControl::TabWidth(const std::string& aCaption) {
  // About six pixels a character of the dialog font, and a margin on each side; the mark of
  // the access key takes no room of its own (the window's narrower margin gives it back).
  return ScaleToScreen(12 + 6 * static_cast<int>(StripAccessKeys(aCaption).size()));
}

int TPageControl::TabRows() const {
  if (!fMultiLine) {
    return 1;
  }
  const int room = std::max(Width() - kFrameWidth, 1);
  int rows = 1;
  int used = 0;
  for (const TTabSheet* page : fPages) {
    const int width = TabWidth(page->Caption());
    // A tab wider than the room still gets a row to itself, since an empty row never wraps.
    // Unscaled, ten-character captions are 72 wide; in a room of 285 three use 216, and the fourth
    // would reach 288, so it starts row two.
    if (used > 0 && used + width > room) {
      ++rows;
      used = 0;
    }
    used += width;
  }
  return rows;
}

TRect TPageControl::EstimatedDisplayRect() const {
  TRect rect{kFrameWidth, TabRows() * ScaleToScreen(kTabRowHeight) + kFrameWidth,
             Width() - kFrameWidth, Height() - kFrameWidth};
  // A control smaller than its tabs and frame gives an empty area rather than one with its edges
  // crossed.
  rect.Right = std::max(rect.Right, rect.Left);
  rect.Bottom = std::max(rect.Bottom, rect.Top);
  return rect;
}

TRect TPageControl::DisplayRect() const {
  auto* peer = static_cast<TPageControlPeer*>(Peer());
  // The peer can exist before its window does, and its rectangle may be asked for only while there
  // is a window.
  return peer != nullptr && HandleAllocated() ? peer->DisplayRect() : EstimatedDisplayRect();
}

void TPageControl::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateTabs();
}

void TPageControl::UpdateTabs() {
  if (auto* peer = static_cast<TPageControlPeer*>(Peer())) {
    peer->UpdateTabs();
  }
  AlignControls();
}

void TPageControl::UpdateTabIndex() {
  if (auto* peer = static_cast<TPageControlPeer*>(Peer())) {
    peer->UpdateTabIndex();
  }
}

void TPageControl::AdjustClientRect(TRect& aRect) const {
  aRect = DisplayRect();
}

void TPageControl::Moved() {
  TWinControl::Moved();
  // The window's tabs may take other rows at its new size.
  if (HandleAllocated()) {
    AlignControls();
  }
}

void TPageControl::InsertPage(TTabSheet* aPage) {
  fPages.push_back(aPage);
  // The new tab must be in the window before SetActivePage, which sends just the selected index.
  UpdateTabs();
  if (fActivePage == nullptr) {
    SetActivePage(aPage);
  } else {
    // The active page stays, and this hides the newcomer.
    ShowActivePage();
  }
}

void TPageControl::RemovePage(TTabSheet* aPage) {
  const auto found = std::find(fPages.begin(), fPages.end(), aPage);
  if (found == fPages.end()) {
    return;
  }
  const auto index = found - fPages.begin();
  fPages.erase(found);
  if (aPage == fActivePage) {
    fActivePage = nullptr;
    if (!fPages.empty()) {
      // After the erase, the old index points at the following page. Of A, B, C, removing active B
      // (1) picks C; removing active C (2) is capped to 1 and picks B.
      fActivePage = fPages[std::min(static_cast<size_t>(index), fPages.size() - 1)];
    }
  }
  // Also sends the new selection, as the peer shows the active tab after the captions, so
  // UpdateTabIndex is not needed here.
  UpdateTabs();
  ShowActivePage();
}

void TPageControl::PageCaptionChanged(TTabSheet*) {
  UpdateTabs();
}

void TPageControl::ShowActivePage() {
  // The others go first, so that the controls of two pages never show at once.
  for (TTabSheet* page : fPages) {
    if (page != fActivePage) {
      page->SetVisible(false);
    }
  }
  if (fActivePage != nullptr) {
    fActivePage->SetVisible(true);
  }
}

}  // namespace qm::ui
