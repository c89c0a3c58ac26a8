#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/win_control.h"

namespace qm::ui {

class TPageControl;

// One page of a page control: a container without a window of its own whose Caption is the
// text of its tab. It fills the page control's area below the tabs and is visible only while
// it is the active page, so the controls on it show and hide with it.
class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* aOwner = nullptr);
  ~TTabSheet() override;

  std::string ClassName() const override { return "TTabSheet"; }

  TPageControl* PageControl() const { return fPageControl; }
  // Puts the sheet last into aPageControl (its parent from then on), or out of any with
  // nullptr.
  void SetPageControl(TPageControl* aPageControl);
  // The place among the page control's pages, -1 outside one.
  int PageIndex() const;

 protected:
  void TextChanged() override;

 private:
  friend class TPageControl;
  TPageControl* fPageControl = nullptr;
};

// Pages behind a row (or rows, MultiLine) of tabs, one tab a page in the order the pages came
// in. The first page that comes in becomes the active one; when the active one leaves, the one
// after it (or else the one before) takes its place. Setting ActivePage by code shows that page
// and hides the others and runs nothing; OnChange runs when the user picks a tab.
class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* aOwner = nullptr);
  ~TPageControl() override;

  std::string ClassName() const override { return "TPageControl"; }
  // The windowed control's, then "ActivePage" (an object: the active sheet), "MultiLine" and
  // "OnChange".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  int PageCount() const { return static_cast<int>(fPages.size()); }
  TTabSheet* Pages(int aIndex) const { return fPages.at(static_cast<size_t>(aIndex)); }
  // The shown page, nullptr without pages.
  TTabSheet* ActivePage() const { return fActivePage; }
  // A sheet of another page control (or nullptr) leaves every page hidden.
  void SetActivePage(TTabSheet* aPage);
  int ActivePageIndex() const;
  // An index outside the pages leaves every page hidden.
  void SetActivePageIndex(int aIndex);
  bool MultiLine() const { return fMultiLine; }
  void SetMultiLine(bool aMultiLine);

  // Where the pages lie, relative to the control: below the tabs, inside the frame.
  TRect DisplayRect() const;
  // The rows the tabs take: one unless MultiLine tabs do not fit in one.
  int TabRows() const;

  std::function<void(TControl& aSender)> OnChange;

  // The user picked the tab at aIndex.
  void SelectTab(int aIndex);
  // The height of a row of tabs and the width of the frame around the pages, as the common
  // desktop systems draw them.
  static constexpr int kTabRowHeight = 20;
  static constexpr int kFrameWidth = 4;

 protected:
  // Makes the window, then gives it the tabs.
  void CreateWnd() override;
  void AdjustClientRect(TRect& aRect) const override;
  void Moved() override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* aPage);
  void RemovePage(TTabSheet* aPage);
  void PageCaptionChanged(TTabSheet* aPage);
  // The width of a tab with aCaption.
  static int TabWidth(const std::string& aCaption);
  // The page area worked out from the captions, where no window tells it.
  TRect EstimatedDisplayRect() const;
  // Gives the window the tabs and the selected one, and places the pages again.
  void UpdateTabs();
  void UpdateTabIndex();
  void ShowActivePage();

  std::vector<TTabSheet*> fPages;
  TTabSheet* fActivePage = nullptr;
  bool fMultiLine = false;
};

}  // namespace qm::ui
