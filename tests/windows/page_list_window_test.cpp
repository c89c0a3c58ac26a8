// The page control, memo and list box on a real form window: the system's tab, edit and list
// windows, their states read through the system, and the user's tab clicks, selections and
// pointer moves as the system delivers them.
//
// QM_PAGE_LIST_TEST_HOLD_MS keeps the form of the first test on the screen that long after its
// checks, so that it can be looked at.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/strings.h"
#include "platform/win32/wide_string.h"
#include "support/win32_windows.h"
#include "ui/check_box.h"
#include "ui/color_button.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/list_box.h"
#include "ui/memo.h"
#include "ui/page_control.h"

namespace qm::ui {
namespace {

using qm::testing::PumpMessages;
using qm::testing::WindowClass;
using qm::testing::WindowOf;
using qm::testing::WindowText;

std::string TabText(HWND aTabs, int aIndex) {
  wchar_t text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(aTabs, TCM_GETITEMW, static_cast<WPARAM>(aIndex), reinterpret_cast<LPARAM>(&item));
  return platform::win32::FromWide(text);
}

// A left click at (aX, aY) of the window, as the system delivers it.
void Click(HWND aWindow, int aX, int aY) {
  SendMessageW(aWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(aX, aY));
  SendMessageW(aWindow, WM_LBUTTONUP, 0, MAKELPARAM(aX, aY));
  PumpMessages(20);
}

// The colour dialog that aOwner opened, once it is there (nullptr after about five seconds).
HWND WaitForColorDialog(HWND aOwner) {
  for (int i = 0; i < 500; ++i) {
    HWND dialog = nullptr;
    while ((dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr)) != nullptr) {
      if (GetWindow(dialog, GW_OWNER) == aOwner && IsWindowVisible(dialog)) {
        return dialog;
      }
    }
    Sleep(10);
  }
  return nullptr;
}

// The edit boxes of the dialog's red, green and blue parts.
constexpr int kRedEdit = 706;
constexpr int kGreenEdit = 707;
constexpr int kBlueEdit = 708;

class PageListWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fForm = std::make_unique<TForm>(nullptr, "TfrmPageListTest");
    fForm->SetCaption("Pages and lists");
    fForm->BorderStyle = TBorderStyle::bsSingle;
    fForm->SetBounds(30, 30, 480, 300);

    fOptions = Make<TPageControl>("pgOptions", fForm.get(), 8, 8, 197, 280);
    for (const char* name : {"tshCamera", "tshLight", "tshWind", "tshEffects"}) {
      auto* sheet = new TTabSheet(fForm.get());
      sheet->Name = name;
      sheet->SetCaption(std::string(name).substr(3));
      sheet->SetPageControl(fOptions);
      auto* box = Make<TCheckBox>(std::string("chk") + name, sheet, 8, 8, 150, 17);
      box->SetCaption(sheet->Caption() + " option");
      fSheets.push_back(sheet);
      fBoxes.push_back(box);
    }
    fOptions->OnChange = [this](TControl& aSender) {
      fEvents.push_back(aSender.Name + " " +
                        std::to_string(static_cast<TPageControl&>(aSender).ActivePageIndex()));
    };

    fInfos = Make<TPageControl>("pgInfos", fForm.get(), 215, 8, 257, 141);
    fInfoSheet = new TTabSheet(fForm.get());
    fInfoSheet->Name = "tshInfos";
    fInfoSheet->SetCaption("Information");
    fInfoSheet->SetPageControl(fInfos);
    fWebSheet = new TTabSheet(fForm.get());
    fWebSheet->Name = "tshWeb";
    fWebSheet->SetCaption("WWW");
    fWebSheet->SetPageControl(fInfos);

    fInfo = Make<TMemo>("txtInfo", fInfoSheet, 0, 0, 0, 0);
    fInfo->SetAlign(TAlign::alClient);
    fInfo->SetReadOnly(true);
    fInfo->SetBorderStyle(TBorderStyle::bsNone);
    fInfo->SetScrollBars(TScrollStyle::ssVertical);
    fInfo->Lines().SetText(
        "Quillmar Mobiles\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\n"
        "line 8\nline 9\nline 10\nline 11\nline 12");

    fWebLinks = Make<TListBox>("lstWebLinks", fWebSheet, 0, 0, 0, 0);
    fWebLinks->SetAlign(TAlign::alClient);
    fWebLinks->SetBorderStyle(TBorderStyle::bsNone);
    fWebLinks->SetItemHeight(15);
    fWebLinks->Cursor = TCursor::crHandPoint;
    fWebLinks->Items().SetText("www.one.example\nwww.two.example\nwww.three.example");
    fWebLinks->OnClick = [this](TControl& aSender) {
      fEvents.push_back(aSender.Name + " " + std::to_string(fWebLinks->ItemIndex()));
    };
    fWebLinks->OnMouseMove = [this](TControl&, TShiftState, int aX, int aY) {
      fWebLinks->SetItemIndex(fWebLinks->ItemAtPos(aX, aY));
    };

    fBackColor = Make<TColorButton>("cmdBackColor", fSheets[3], 8, 40, 40, 25);
    fBackColor->OnChange = [this](TControl& aSender) {
      fEvents.push_back(aSender.Name + " " + std::to_string(fBackColor->Color()));
    };

    fLogo = Make<TImage>("imgLogo", fForm.get(), 215, 160, 120, 80);
    fLogo->SetColor(0xFFFFFF);
    fLogo->OnClick = [this](TControl& aSender) { fEvents.push_back(aSender.Name); };

    fForm->Show();
    PumpMessages(100);
    fEvents.clear();
  }
  void TearDown() override { fForm.reset(); }

  template <class TClass>
  TClass* Make(const std::string& aName, TControl* aParent, int aLeft, int aTop, int aWidth,
               int aHeight) {
    auto* control = new TClass(fForm.get());
    control->Name = aName;
    control->SetBounds(aLeft, aTop, aWidth, aHeight);
    control->SetParent(aParent);
    return control;
  }

  HWND Form() { return static_cast<HWND>(fForm->Handle()); }

  std::vector<bool> VisibleBoxes() const {
    std::vector<bool> visible;
    for (const TCheckBox* box : fBoxes) {
      visible.push_back(IsWindowVisible(WindowOf(*box)) != FALSE);
    }
    return visible;
  }

  // The middle of a tab in the tab control's window.
  static POINT TabCentre(HWND aTabs, int aIndex) {
    RECT rect{};
    SendMessageW(aTabs, TCM_GETITEMRECT, static_cast<WPARAM>(aIndex),
                 reinterpret_cast<LPARAM>(&rect));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  std::unique_ptr<TForm> fForm;
  TPageControl* fOptions = nullptr;
  std::vector<TTabSheet*> fSheets;
  std::vector<TCheckBox*> fBoxes;
  TPageControl* fInfos = nullptr;
  TTabSheet* fInfoSheet = nullptr;
  TTabSheet* fWebSheet = nullptr;
  TMemo* fInfo = nullptr;
  TListBox* fWebLinks = nullptr;
  TColorButton* fBackColor = nullptr;
  TImage* fLogo = nullptr;
  std::vector<std::string> fEvents;
};

TEST_F(PageListWindowTest, TheTabControlShowsTheTabsAndOnlyTheActivePagesControls) {
  ASSERT_TRUE(fOptions->HandleAllocated());
  HWND tabs = WindowOf(*fOptions);
  EXPECT_TRUE(SameText(WindowClass(tabs), "SysTabControl32")) << WindowClass(tabs);
  EXPECT_EQ(GetParent(tabs), Form());
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TabText(tabs, i), fSheets[static_cast<size_t>(i)]->Caption());
  }
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(VisibleBoxes(), (std::vector<bool>{true, false, false, false}));
  // The sheets take the system's page area; the controls on them lie above the tabs' window.
  RECT area{0, 0, fOptions->Width(), fOptions->Height()};
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(fSheets[0]->Left(), area.left);
  EXPECT_EQ(fSheets[0]->Top(), area.top);
  EXPECT_EQ(fSheets[0]->Width(), area.right - area.left);
  const POINT onBox{fBoxes[0]->FormLeft() + 5, fBoxes[0]->FormTop() + 8};
  EXPECT_EQ(ChildWindowFromPointEx(Form(), onBox, CWP_SKIPINVISIBLE), WindowOf(*fBoxes[0]));

  // Code switches the page: the tab follows, nothing is told.
  fOptions->SetActivePage(fSheets[2]);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(VisibleBoxes(), (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(fEvents.empty());

  // A new caption shows in its tab.
  fSheets[1]->SetCaption("Lumiere");
  EXPECT_EQ(TabText(tabs, 1), "Lumiere");

  if (const char* hold = std::getenv("QM_PAGE_LIST_TEST_HOLD_MS")) {
    fInfos->SetActivePage(fWebSheet);
    fWebLinks->SetItemIndex(1);
    PumpMessages(std::atoi(hold));
  }
}

TEST_F(PageListWindowTest, AClickOnATabSwitchesThePageAndTellsOfIt) {
  HWND tabs = WindowOf(*fOptions);
  const POINT third = TabCentre(tabs, 3);
  Click(tabs, third.x, third.y);
  EXPECT_EQ(fOptions->ActivePage(), fSheets[3]);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(VisibleBoxes(), (std::vector<bool>{false, false, false, true}));
  // The other page control's pages, through both of its tabs.
  fInfos->OnChange = fOptions->OnChange;
  HWND infoTabs = WindowOf(*fInfos);
  for (const int index : {1, 0}) {
    const POINT tab = TabCentre(infoTabs, index);
    Click(infoTabs, tab.x, tab.y);
    EXPECT_EQ(fInfos->ActivePageIndex(), index);
    EXPECT_EQ(IsWindowVisible(WindowOf(*fWebLinks)) != FALSE, index == 1);
    EXPECT_EQ(IsWindowVisible(WindowOf(*fInfo)) != FALSE, index == 0);
  }
  EXPECT_EQ(VisibleBoxes(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(fEvents, (std::vector<std::string>{"pgOptions 3", "pgInfos 1", "pgInfos 0"}));
  fOptions->SetActivePageIndex(0);

  // Tabs in several rows move the pages down.
  const int top = fSheets[0]->Top();
  fOptions->SetMultiLine(true);
  ASSERT_TRUE(fOptions->HandleAllocated());
  tabs = WindowOf(*fOptions);
  EXPECT_NE(GetWindowLongW(tabs, GWL_STYLE) & TCS_MULTILINE, 0);
  EXPECT_GT(SendMessageW(tabs, TCM_GETROWCOUNT, 0, 0), 1);
  EXPECT_GT(fSheets[0]->Top(), top);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(VisibleBoxes(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(PageListWindowTest, TheMemoShowsItsLinesReadOnly) {
  HWND memo = WindowOf(*fInfo);
  EXPECT_TRUE(SameText(WindowClass(memo), "Edit")) << WindowClass(memo);
  EXPECT_EQ(WindowText(memo), fInfo->Text());
  EXPECT_EQ(WindowText(memo).substr(0, 24), "Quillmar Mobiles\r\nline 2");
  EXPECT_EQ(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), 12);
  const LONG style = GetWindowLongW(memo, GWL_STYLE);
  EXPECT_NE(style & ES_MULTILINE, 0);
  EXPECT_NE(style & ES_READONLY, 0);
  EXPECT_NE(style & WS_VSCROLL, 0);
  EXPECT_EQ(GetWindowLongW(memo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_TRUE(IsWindowVisible(memo));

  // Typing is refused while read-only and taken back into Lines otherwise.
  SendMessageW(memo, WM_CHAR, L'x', 0);
  EXPECT_EQ(fInfo->Lines()[0], "Quillmar Mobiles");
  fInfo->SetReadOnly(false);
  EXPECT_EQ(GetWindowLongW(memo, GWL_STYLE) & ES_READONLY, 0);
  SendMessageW(memo, EM_SETSEL, 0, 0);
  SendMessageW(memo, WM_CHAR, L'x', 0);
  EXPECT_EQ(fInfo->Lines()[0], "xQuillmar Mobiles");
  EXPECT_EQ(fInfo->Lines().Count(), 12);
  // Lines changed by code show at once.
  fInfo->Lines().SetText("one\ntwo");
  EXPECT_EQ(WindowText(memo), "one\r\ntwo");
}

TEST_F(PageListWindowTest, TheListIsDrawnByTheControlAndFollowsThePointer) {
  fInfos->SetActivePage(fWebSheet);
  HWND list = WindowOf(*fWebLinks);
  EXPECT_TRUE(SameText(WindowClass(list), "ListBox")) << WindowClass(list);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_FALSE(IsWindowVisible(WindowOf(*fInfo)));
  const LONG style = GetWindowLongW(list, GWL_STYLE);
  EXPECT_NE(style & LBS_OWNERDRAWFIXED, 0);
  EXPECT_NE(style & LBS_NOTIFY, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 15);
  RECT second{};
  SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(second.top, 15);
  EXPECT_EQ(second.bottom, 30);

  // The pointer over an entry selects it; below the entries, none.
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(20, 17));
  EXPECT_EQ(fWebLinks->ItemIndex(), 1);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(20, 100));
  EXPECT_EQ(fWebLinks->ItemIndex(), -1);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // The pointer takes the hand's shape over the list.
  SendMessageW(list, WM_SETCURSOR, reinterpret_cast<WPARAM>(list),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

  // A click selects the entry and tells of it.
  Click(list, 20, 38);
  EXPECT_EQ(fWebLinks->ItemIndex(), 2);
  EXPECT_EQ(fEvents, (std::vector<std::string>{"lstWebLinks 2"}));

  // The selected entry is drawn highlighted, centred in its row.
  PumpMessages(50);
  RECT third{};
  SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  HDC context = GetDC(list);
  const COLORREF left = GetPixel(context, third.left + 1, third.top + 1);
  ReleaseDC(list, context);
  EXPECT_EQ(left, GetSysColor(COLOR_HIGHLIGHT));
  // Below the entries the list shows its own colour.
  fWebLinks->SetColor(0x00C0FF);
  PumpMessages(50);
  context = GetDC(list);
  EXPECT_EQ(GetPixel(context, 5, 100), 0x00C0FFu);
  EXPECT_EQ(GetPixel(context, 2, 2), 0x00C0FFu);
  ReleaseDC(list, context);
}

TEST_F(PageListWindowTest, TheColourButtonOpensTheSystemsDialogAndTakesWhatTheUserConfirms) {
  fOptions->SetActivePage(fSheets[3]);
  HWND button = WindowOf(*fBackColor);
  EXPECT_TRUE(SameText(WindowClass(button), "Button")) << WindowClass(button);
  EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  // The button shows its colour, black at first.
  fBackColor->SetColor(0x3060C0);
  PumpMessages(50);
  HDC context = GetDC(button);
  EXPECT_EQ(GetPixel(context, 20, 12), 0x3060C0u);
  ReleaseDC(button, context);

  struct TCase {
    const char* name;
    int red;
    int green;
    int blue;
    int answer;
    TColor expected;
    std::vector<std::string> events;
  };
  const TCase cases[] = {
      {"confirmed", 255, 0, 128, IDOK, 0x8000FF, {"cmdBackColor " + std::to_string(0x8000FF)}},
      {"cancelled", 1, 2, 3, IDCANCEL, 0x8000FF, {}},
      {"unchanged", -1, -1, -1, IDOK, 0x8000FF, {"cmdBackColor " + std::to_string(0x8000FF)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    fEvents.clear();
    int initialRed = -1;
    bool fullOpen = false;
    HWND owner = Form();
    const int shownRed = static_cast<int>(fBackColor->Color() & 0xFF);
    // The user, while the dialog holds the program: types the parts and answers.
    std::thread user([&] {
      HWND dialog = WaitForColorDialog(owner);
      if (dialog == nullptr) {
        return;
      }
      Sleep(100);
      initialRed = static_cast<int>(GetDlgItemInt(dialog, kRedEdit, nullptr, FALSE));
      fullOpen = IsWindowVisible(GetDlgItem(dialog, kRedEdit)) != FALSE;
      if (c.red >= 0) {
        SetDlgItemInt(dialog, kRedEdit, static_cast<UINT>(c.red), FALSE);
        SetDlgItemInt(dialog, kGreenEdit, static_cast<UINT>(c.green), FALSE);
        SetDlgItemInt(dialog, kBlueEdit, static_cast<UINT>(c.blue), FALSE);
      }
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED), 0);
    });
    SendMessageW(button, BM_CLICK, 0, 0);
    user.join();
    // The dialog opened fully, with the button's colour.
    EXPECT_TRUE(fullOpen);
    EXPECT_EQ(initialRed, shownRed);
    EXPECT_EQ(fBackColor->Color(), c.expected);
    EXPECT_EQ(fEvents, c.events);
  }
}

TEST_F(PageListWindowTest, ThePictureIsDrawnCentredAndScaledAndTellsOfClicks) {
  HWND image = WindowOf(*fLogo);
  EXPECT_TRUE(SameText(WindowClass(image), "TImage")) << WindowClass(image);
  // 240 by 80: red on the left, blue on the right, its lowest quarter transparent; in 120 by 80 it
  // is drawn at half its size, 40 high, from y 20.
  auto picture = std::make_shared<scenegraph::TTextureImage>();
  picture->Width = 240;
  picture->Height = 80;
  picture->Rgba.resize(240 * 80 * 4);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 240; ++x) {
      std::uint8_t* pixel = &picture->Rgba[static_cast<size_t>((y * 240 + x) * 4)];
      pixel[0] = x < 120 ? 255 : 0;
      pixel[2] = x < 120 ? 0 : 255;
      pixel[3] = y < 60 ? 255 : 0;
    }
  }
  fLogo->SetPicture(picture);
  UpdateWindow(image);
  PumpMessages(50);
  struct TCase {
    int x;
    int y;
    COLORREF expected;
  };
  const TCase cases[] = {
      {30, 40, RGB(255, 0, 0)},     {90, 40, RGB(0, 0, 255)}, {60, 5, RGB(255, 255, 255)},
      {60, 75, RGB(255, 255, 255)}, {10, 21, RGB(255, 0, 0)}, {110, 48, RGB(0, 0, 255)},
      {30, 55, RGB(255, 255, 255)},
  };
  HDC context = GetDC(image);
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(GetPixel(context, c.x, c.y), c.expected);
  }
  ReleaseDC(image, context);

  // A click on it, and a press that is released outside it, which is no click.
  Click(image, 60, 40);
  SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 40));
  SendMessageW(image, WM_LBUTTONUP, 0, MAKELPARAM(500, 40));
  EXPECT_EQ(fEvents, (std::vector<std::string>{"imgLogo"}));
}

}  // namespace
}  // namespace qm::ui
