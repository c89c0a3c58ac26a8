// The page control, memo, list box, colour button and picture by their own rules, without
// windows: which page shows and whose controls show with it, the texts a translator reaches by
// name, the memo's lines, which list entry lies under the pointer, the colour a user picks and
// where a picture is drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/image.h"
#include "support/temp_folder.h"
#include "ui/check_box.h"
#include "ui/color_button.h"
#include "ui/image.h"
#include "ui/list_box.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/panel.h"

namespace qm::ui {
namespace {

// A page control with three pages, each holding one check box, all owned by one component as
// a form owns its controls.
class PageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fPages = new TPageControl(&fOwner);
    fPages->Name = "pgOptions";
    fPages->SetBounds(0, 89, 197, 300);
    fPages->SetParent(&fForm);
    for (const char* name : {"tshCamera", "tshLight", "tshWind"}) {
      auto* sheet = new TTabSheet(&fOwner);
      sheet->Name = name;
      sheet->SetCaption(std::string(name).substr(3));
      sheet->SetPageControl(fPages);
      auto* box = new TCheckBox(&fOwner);
      box->Name = std::string("chk") + name;
      box->SetBounds(8, 8, 100, 17);
      box->SetParent(sheet);
      fSheets.push_back(sheet);
      fBoxes.push_back(box);
    }
  }

  std::vector<bool> ShowingBoxes() const {
    std::vector<bool> showing;
    for (const TCheckBox* box : fBoxes) {
      showing.push_back(box->Showing());
    }
    return showing;
  }

  // Stands for the form: the top of the parent chain, outliving the controls.
  TControl fForm;
  TComponent fOwner;
  TPageControl* fPages = nullptr;
  std::vector<TTabSheet*> fSheets;
  std::vector<TCheckBox*> fBoxes;
};

TEST_F(PageControlTest, PagesComeInOrderAndTheFirstIsActive) {
  EXPECT_EQ(fPages->ClassName(), "TPageControl");
  EXPECT_EQ(fSheets[0]->ClassName(), "TTabSheet");
  ASSERT_EQ(fPages->PageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fPages->Pages(i), fSheets[static_cast<size_t>(i)]);
    EXPECT_EQ(fSheets[static_cast<size_t>(i)]->PageIndex(), i);
    EXPECT_EQ(fSheets[static_cast<size_t>(i)]->Parent(), fPages);
    EXPECT_EQ(fSheets[static_cast<size_t>(i)]->PageControl(), fPages);
  }
  EXPECT_EQ(fPages->ActivePage(), fSheets[0]);
  EXPECT_EQ(fPages->ActivePageIndex(), 0);
  EXPECT_EQ(ShowingBoxes(), (std::vector<bool>{true, false, false}));
}

TEST_F(PageControlTest, SettingThePageShowsItsControlsOnlyAndRunsNothing) {
  int changes = 0;
  fPages->OnChange = [&changes](TControl&) { ++changes; };
  struct TCase {
    int index;
    std::vector<bool> showing;
  };
  const TCase cases[] = {
      {2, {false, false, true}},  {1, {false, true, false}}, {-1, {false, false, false}},
      {7, {false, false, false}}, {0, {true, false, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.index);
    fPages->SetActivePageIndex(c.index);
    const bool inRange = c.index >= 0 && c.index < 3;
    EXPECT_EQ(fPages->ActivePageIndex(), inRange ? c.index : -1);
    EXPECT_EQ(fPages->ActivePage(), inRange ? fSheets[static_cast<size_t>(c.index)] : nullptr);
    EXPECT_EQ(ShowingBoxes(), c.showing);
    for (size_t i = 0; i < fSheets.size(); ++i) {
      EXPECT_EQ(fSheets[i]->Visible(), c.showing[i]);
    }
  }
  EXPECT_EQ(changes, 0);

  fPages->SetActivePage(fSheets[1]);
  EXPECT_EQ(ShowingBoxes(), (std::vector<bool>{false, true, false}));
  // A sheet of no page control is no page of this one.
  TTabSheet stray;
  fPages->SetActivePage(&stray);
  EXPECT_EQ(fPages->ActivePage(), nullptr);
  EXPECT_EQ(ShowingBoxes(), (std::vector<bool>{false, false, false}));
}

TEST_F(PageControlTest, TheUsersPickOfATabSwitchesThePageAndTellsOfIt) {
  std::vector<int> seen;
  fPages->OnChange = [this, &seen](TControl& aSender) {
    EXPECT_EQ(&aSender, fPages);
    seen.push_back(fPages->ActivePageIndex());
  };
  fPages->SelectTab(2);
  fPages->SelectTab(1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(ShowingBoxes(), (std::vector<bool>{false, true, false}));
}

TEST_F(PageControlTest, ActivePageIsAPublishedObjectWhoseCaptionIsReachedByName) {
  const TPropertyInfo* active = fPages->FindProperty("ActivePage");
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->Kind, TPropertyKind::pkObject);
  EXPECT_NE(fPages->FindProperty("activepage"), nullptr);
  fPages->SetActivePageIndex(1);
  TPersistent* object = active->GetObject(*fPages);
  ASSERT_EQ(object, fSheets[1]);
  // "pgOptions.ActivePage.Caption", as a translator walks it.
  const TPropertyInfo* caption = object->FindProperty("Caption");
  ASSERT_NE(caption, nullptr);
  ASSERT_EQ(caption->Kind, TPropertyKind::pkText);
  EXPECT_EQ(caption->GetText(*object), "Light");
  caption->SetText(*object, "Bildschirm");
  EXPECT_EQ(fSheets[1]->Caption(), "Bildschirm");
  // Without pages there is no object behind it.
  TPageControl empty;
  EXPECT_EQ(active->GetObject(empty), nullptr);
}

TEST_F(PageControlTest, PagesFillTheAreaBelowTheTabs) {
  const TRect area = fPages->DisplayRect();
  EXPECT_EQ(area.Left, TPageControl::kFrameWidth);
  EXPECT_EQ(area.Top, TPageControl::kTabRowHeight + TPageControl::kFrameWidth);
  EXPECT_EQ(area.Right, 197 - TPageControl::kFrameWidth);
  EXPECT_EQ(area.Bottom, 300 - TPageControl::kFrameWidth);
  for (const TTabSheet* sheet : fSheets) {
    EXPECT_EQ(sheet->Left(), area.Left);
    EXPECT_EQ(sheet->Top(), area.Top);
    EXPECT_EQ(sheet->Width(), area.Right - area.Left);
    EXPECT_EQ(sheet->Height(), area.Bottom - area.Top);
  }
  // A control on a page lies in the form where the page puts it.
  EXPECT_EQ(fBoxes[0]->FormTop(), 89 + area.Top + 8);

  // Several rows of tabs when they do not fit in one; each row moves the pages down.
  fPages->SetBounds(0, 89, 120, 300);
  EXPECT_EQ(fPages->TabRows(), 1);
  fPages->SetMultiLine(true);
  const int rows = fPages->TabRows();
  EXPECT_GT(rows, 1);
  EXPECT_EQ(fSheets[2]->Top(), rows * TPageControl::kTabRowHeight + TPageControl::kFrameWidth);
  // A longer caption may need another row.
  fPages->SetBounds(0, 89, 400, 300);
  EXPECT_EQ(fPages->TabRows(), 1);
  fSheets[0]->SetCaption(std::string(60, 'x'));
  EXPECT_EQ(fPages->TabRows(), 2);
  EXPECT_EQ(fSheets[1]->Top(), 2 * TPageControl::kTabRowHeight + TPageControl::kFrameWidth);
}

TEST_F(PageControlTest, APageThatLeavesHandsOverToTheNext) {
  fPages->SetActivePageIndex(1);
  delete fSheets[1];
  fSheets.erase(fSheets.begin() + 1);
  fBoxes.erase(fBoxes.begin() + 1);
  ASSERT_EQ(fPages->PageCount(), 2);
  EXPECT_EQ(fPages->ActivePage(), fSheets[1]);
  EXPECT_EQ(ShowingBoxes(), (std::vector<bool>{false, true}));
  fSheets[1]->SetPageControl(nullptr);
  EXPECT_EQ(fSheets[1]->Parent(), nullptr);
  EXPECT_EQ(fSheets[1]->PageIndex(), -1);
  EXPECT_EQ(fPages->ActivePage(), fSheets[0]);
  EXPECT_TRUE(fBoxes[0]->Showing());
  fSheets[0]->SetPageControl(nullptr);
  EXPECT_EQ(fPages->PageCount(), 0);
  EXPECT_EQ(fPages->ActivePage(), nullptr);
}

TEST(MemoTest, LinesAreAPublishedListShownJoinedByLineEnds) {
  TMemo memo;
  EXPECT_EQ(memo.ClassName(), "TMemo");
  const TPropertyInfo* lines = memo.FindProperty("Lines");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->Kind, TPropertyKind::pkObject);
  EXPECT_EQ(lines->GetObject(memo), &memo.Lines());
  for (const char* name : {"ReadOnly", "ScrollBars", "BorderStyle"}) {
    ASSERT_NE(memo.FindProperty(name), nullptr) << name;
    EXPECT_EQ(memo.FindProperty(name)->Kind, TPropertyKind::pkOther) << name;
  }
  struct TCase {
    std::string set;
    std::vector<std::string> lines;
    std::string shown;
  };
  const TCase cases[] = {
      {"", {}, ""},
      {"Quillmar Mobiles", {"Quillmar Mobiles"}, "Quillmar Mobiles"},
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd"},
      {"one\n\nthree\n", {"one", "", "three"}, "one\r\n\r\nthree"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.set);
    memo.Lines().SetText(c.set);
    EXPECT_EQ(memo.Lines().Vector(), c.lines);
    EXPECT_EQ(memo.Text(), c.shown);
  }
  memo.Lines().Add("more");
  EXPECT_EQ(memo.Text(), "one\r\n\r\nthree\r\nmore");
}

TEST(MemoTest, WhatTheUserTypesComesBackUnlessReadOnly) {
  TMemo memo;
  EXPECT_FALSE(memo.ReadOnly());
  EXPECT_EQ(memo.BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(memo.ScrollBars(), TScrollStyle::ssNone);
  memo.Lines().SetText("credits");
  memo.UserEdited("credits\r\nand thanks");
  EXPECT_EQ(memo.Lines().Vector(), (std::vector<std::string>{"credits", "and thanks"}));
  memo.SetReadOnly(true);
  memo.UserEdited("changed");
  EXPECT_EQ(memo.Lines().Vector(), (std::vector<std::string>{"credits", "and thanks"}));
  memo.SetBorderStyle(TBorderStyle::bsNone);
  memo.SetScrollBars(TScrollStyle::ssVertical);
  EXPECT_EQ(memo.BorderStyle(), TBorderStyle::bsNone);
  EXPECT_EQ(memo.ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_EQ(memo.Lines().Count(), 2);
}

// The web list of the options window: three entries 15 pixels high in a list 100 pixels wide
// and 60 high.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fList.SetBounds(0, 0, 100, 60);
    fList.SetItemHeight(15);
    fList.Items().SetText("www.one.example\nwww.two.example\nwww.three.example");
  }
  TListBox fList;
};

TEST_F(ListBoxTest, ItemAtPosFindsTheEntryUnderThePointer) {
  struct TCase {
    TBorderStyle border;
    int x;
    int y;
    int expected;
  };
  const TCase cases[] = {
      {TBorderStyle::bsNone, 0, 0, 0},
      {TBorderStyle::bsNone, 50, 14, 0},
      {TBorderStyle::bsNone, 50, 15, 1},
      {TBorderStyle::bsNone, 99, 29, 1},
      {TBorderStyle::bsNone, 10, 30, 2},
      {TBorderStyle::bsNone, 10, 44, 2},
      {TBorderStyle::bsNone, 10, 45, -1},  // below the last entry
      {TBorderStyle::bsNone, 10, 59, -1},
      {TBorderStyle::bsNone, 100, 5, -1},  // right of the list
      {TBorderStyle::bsNone, -1, 5, -1},
      {TBorderStyle::bsNone, 5, -1, -1},
      {TBorderStyle::bsNone, 5, 60, -1},
      // The border takes two pixels of each edge: the inside is 96 by 56.
      {TBorderStyle::bsSingle, 95, 44, 2},
      {TBorderStyle::bsSingle, 96, 5, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    fList.SetBorderStyle(c.border);
    EXPECT_EQ(fList.ItemAtPos(c.x, c.y), c.expected);
  }
  fList.Items().Clear();
  EXPECT_EQ(fList.ItemAtPos(5, 5), -1);
}

TEST_F(ListBoxTest, TheUsersSelectionRunsOnClickButCodesDoesNot) {
  EXPECT_EQ(fList.ClassName(), "TListBox");
  const TPropertyInfo* items = fList.FindProperty("Items");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Kind, TPropertyKind::pkObject);
  EXPECT_EQ(items->GetObject(fList), &fList.Items());
  EXPECT_EQ(fList.ItemIndex(), -1);

  std::vector<int> clicks;
  fList.OnClick = [this, &clicks](TControl&) { clicks.push_back(fList.ItemIndex()); };
  fList.SetItemIndex(1);
  EXPECT_EQ(fList.ItemIndex(), 1);
  fList.SetItemIndex(5);
  EXPECT_EQ(fList.ItemIndex(), -1);
  EXPECT_TRUE(clicks.empty());
  fList.Select(2);
  fList.Select(0);
  EXPECT_EQ(clicks, (std::vector<int>{2, 0}));

  // New entries keep the selection while it still lies in the list.
  fList.Items().Add("www.four.example");
  EXPECT_EQ(fList.ItemIndex(), 0);
  fList.SetItemIndex(3);
  fList.Items().Delete(3);
  EXPECT_EQ(fList.ItemIndex(), -1);
  fList.SetItemHeight(0);
  EXPECT_EQ(fList.ItemHeight(), 1);
}

TEST_F(ListBoxTest, AMoveHandlerCanSelectTheEntryUnderThePointer) {
  fList.SetBorderStyle(TBorderStyle::bsNone);
  fList.Cursor = TCursor::crHandPoint;
  std::vector<std::pair<int, int>> moves;
  // As the options window's web list does.
  fList.OnMouseMove = [this, &moves](TControl& aSender, TShiftState, int aX, int aY) {
    EXPECT_EQ(&aSender, &fList);
    moves.emplace_back(aX, aY);
    fList.SetItemIndex(fList.ItemAtPos(aX, aY));
  };
  fList.MouseMove(0, 20, 17);
  EXPECT_EQ(fList.ItemIndex(), 1);
  fList.MouseMove(0, 20, 50);
  EXPECT_EQ(fList.ItemIndex(), -1);
  fList.MouseMove(0, 20, 31);
  EXPECT_EQ(fList.ItemIndex(), 2);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{20, 17}, {20, 50}, {20, 31}}));
}

TEST(ColorButtonTest, AConfirmedColourBecomesTheButtonsAndIsToldOf) {
  TColorButton button;
  EXPECT_EQ(button.ClassName(), "TColorButton");
  EXPECT_EQ(button.Color(), 0x000000u);
  EXPECT_FALSE(button.ParentColor());
  ASSERT_NE(button.FindProperty("OnChange"), nullptr);
  std::vector<TColor> seen;
  button.OnChange = [&button, &seen](TControl& aSender) {
    EXPECT_EQ(&aSender, &button);
    seen.push_back(button.Color());
  };
  // Setting the colour by code runs nothing; a colour the user confirms does, even the same one.
  button.SetColor(0x123456);
  EXPECT_TRUE(seen.empty());
  const TColor chosen[] = {0x0000FF, 0x00FF00, 0x00FF00, 0xFFFFFF};
  for (const TColor color : chosen) {
    button.ChooseColor(color);
    EXPECT_EQ(button.Color(), color);
  }
  EXPECT_EQ(seen, (std::vector<TColor>{0x0000FF, 0x00FF00, 0x00FF00, 0xFFFFFF}));
  // Its colour is its own, not the parent's.
  TPanel panel;
  panel.SetColor(0xABCDEF);
  button.SetParent(&panel);
  EXPECT_EQ(button.Color(), 0xFFFFFFu);
  button.SetParent(nullptr);
}

std::shared_ptr<const scenegraph::TTextureImage> Picture(int aWidth, int aHeight) {
  auto picture = std::make_shared<scenegraph::TTextureImage>();
  picture->Width = aWidth;
  picture->Height = aHeight;
  picture->Rgba.assign(static_cast<size_t>(aWidth) * static_cast<size_t>(aHeight) * 4, 255);
  return picture;
}

TEST(ImageTest, APictureIsCentredAndScaledDownOnlyWhenLarger) {
  struct TCase {
    int width;
    int height;
    TRect expected;
  };
  // A control of 200 by 100 pixels.
  const TCase cases[] = {
      {100, 50, {50, 25, 150, 75}},   // smaller: its own size, centred
      {200, 100, {0, 0, 200, 100}},   // the same size
      {1, 1, {99, 49, 100, 50}},      // odd margins round down
      {400, 100, {0, 25, 200, 75}},   // too wide: half the size
      {100, 400, {87, 0, 112, 100}},  // too high: a quarter, 25 wide
      {300, 120, {0, 10, 200, 90}},   // both too large, width rules: 200 by 80
      {250, 150, {16, 0, 183, 100}},  // both too large, height rules: 166.67 → 167 wide
      {3000, 1, {0, 50, 200, 50}},    // a line that scales to less than a pixel
  };
  TImage image;
  image.SetBounds(0, 0, 200, 100);
  EXPECT_EQ(image.PictureRect().Right, 0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    image.SetPicture(Picture(c.width, c.height));
    const TRect rect = image.PictureRect();
    EXPECT_EQ(rect.Left, c.expected.Left);
    EXPECT_EQ(rect.Top, c.expected.Top);
    EXPECT_EQ(rect.Right, c.expected.Right);
    EXPECT_EQ(rect.Bottom, c.expected.Bottom);
  }
  image.SetPicture(nullptr);
  EXPECT_EQ(image.PictureWidth(), 0);
  EXPECT_EQ(image.PictureRect().Right - image.PictureRect().Left, 0);
}

TEST(ImageTest, LoadsAFileKeepsItsSizeAndTellsOfClicks) {
  testing::TTempFolder folder;
  render::TImage logo(30, 20);
  logo.SetPixel(0, 0, render::TPixel{255, 0, 0, 255});
  const std::string file = folder.Path("logo.png");
  render::WritePng(logo, file);

  TImage image;
  EXPECT_EQ(image.ClassName(), "TImage");
  image.LoadFromFile(file);
  EXPECT_EQ(image.PictureWidth(), 30);
  EXPECT_EQ(image.PictureHeight(), 20);
  ASSERT_NE(image.Picture(), nullptr);
  EXPECT_EQ(image.Picture()->Rgba[0], 255);
  EXPECT_EQ(image.Picture()->Rgba[1], 0);
  // A file that cannot be read leaves the picture as it was.
  EXPECT_THROW(image.LoadFromFile(folder.Path("missing.png")), scenegraph::EImageLoadError);
  EXPECT_THROW(image.LoadFromFile(folder.Write("broken.png", "not a picture")),
               scenegraph::EImageLoadError);
  EXPECT_EQ(image.PictureWidth(), 30);

  int clicks = 0;
  image.Click();
  image.OnClick = [&image, &clicks](TControl& aSender) {
    EXPECT_EQ(&aSender, &image);
    ++clicks;
  };
  image.Click();
  image.Click();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace qm::ui
