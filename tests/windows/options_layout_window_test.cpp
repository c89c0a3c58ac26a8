// The options window on real windows in each of its languages, at the window's design size:
// every translated caption fits its control, measured in the control's own font, and every page
// shows all of its controls whole, without a scroll bar.
//
// The system's dialog font may be wider than the font Wine draws with, so each caption must fit
// with a tenth of its width to spare (kFontMargin), and each row of tabs must hold its tabs with
// their captions a tenth wider: a wider font then still finds room and needs no further row.
//
// tests/windows/at_pixels_per_inch.sh runs this once per screen resolution (96 and 144 pixels
// per inch) and names the resolution in QM_TEST_PIXELS_PER_INCH.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/strings.h"
#include "options/options_form_fixture.h"
#include "platform/win32/wide_string.h"
#include "support/win32_windows.h"
#include "ui/access_key.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/radio_button.h"
#include "ui/screen.h"
#include "ui/scroll_box.h"

namespace qm::options {
namespace {

using qm::testing::PumpMessages;
using qm::testing::WindowOf;

// How much wider than Wine's font a caption may become and still fit.
constexpr double kFontMargin = 1.10;
// Room of a control that is not the caption's, at 96 pixels per inch: the tick of a check box
// or radio button with the gap after it; the edge and focus frame on both sides of a push
// button's text; the indent of a group box's caption, kept on the right as well.
constexpr int kCheckRoom = 17;
constexpr int kButtonRoom = 8;
constexpr int kGroupCaptionRoom = 20;

std::wstring Wide(const std::string& aText) {
  return platform::win32::ToWide(aText);
}

// The extent of aText in one line, or with aWrapWidth > 0 broken into lines that wide, in the
// font of aWindow.
SIZE TextExtent(HWND aWindow, const std::string& aText, int aWrapWidth = 0) {
  HDC context = GetDC(aWindow);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(aWindow, WM_GETFONT, 0, 0));
  const HGDIOBJ old = SelectObject(context, font);
  // As the caption reads: the mark of its access key is drawn as the key's underline.
  const std::wstring text = Wide(ui::StripAccessKeys(aText));
  SIZE extent{};
  if (aWrapWidth > 0) {
    RECT rect{0, 0, aWrapWidth, 0};
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    extent = SIZE{rect.right - rect.left, rect.bottom - rect.top};
  } else {
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
  }
  SelectObject(context, old);
  ReleaseDC(aWindow, context);
  return extent;
}

// The name of the font the system really draws with in aWindow.
std::string DrawnFontName(HWND aWindow) {
  HDC context = GetDC(aWindow);
  const HGDIOBJ old =
      SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(aWindow, WM_GETFONT, 0, 0)));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(context, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(context, &metrics);
  SelectObject(context, old);
  ReleaseDC(aWindow, context);
  return platform::win32::FromWide(face) + ", " + std::to_string(metrics.tmHeight) +
         " pixels high, " + std::to_string(metrics.tmAveCharWidth) + " wide on average";
}

// The part of the window's client area that shows: all of it, or what its region leaves.
RECT ShownRect(HWND aWindow) {
  RECT rect{};
  GetClientRect(aWindow, &rect);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(aWindow, region) != ERROR) {
    RECT shown{};
    GetRgnBox(region, &shown);
    IntersectRect(&rect, &rect, &shown);
  }
  DeleteObject(region);
  return rect;
}

// The control's name with those of the controls it lies in, for the messages.
std::string PathOf(const ui::TControl& aControl) {
  std::string path = aControl.Name.empty() ? aControl.ClassName() : aControl.Name;
  for (const ui::TControl* parent = aControl.Parent(); parent != nullptr;
       parent = parent->Parent()) {
    if (dynamic_cast<const ui::TTabSheet*>(parent) != nullptr) {
      return parent->Name + "/" + path;
    }
    if (!parent->Name.empty()) {
      path = parent->Name + "." + path;
    }
  }
  return path;
}

// The windowed controls in aControl, at every depth.
void CollectWindowed(ui::TControl& aControl, std::vector<ui::TWinControl*>& aFound) {
  for (int i = 0; i < aControl.ControlCount(); ++i) {
    ui::TControl* child = aControl.Controls(i);
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(child)) {
      aFound.push_back(windowed);
    }
    CollectWindowed(*child, aFound);
  }
}

class OptionsLayoutWindowTest : public fixtures::OptionsFormTest {
 protected:
  void SetUp() override {
    if (const char* expected = std::getenv("QM_TEST_PIXELS_PER_INCH")) {
      ASSERT_EQ(ui::ScreenPixelsPerInch(), std::atoi(expected))
          << "the screen's resolution was not set for this run";
    }
    fForm = &Open();
    fForm->Show();
    PumpMessages(200);
    ASSERT_TRUE(fForm->HandleAllocated());
  }

  int Scaled(int aDesignPixels) const { return fForm->Scaled(aDesignPixels); }

  // The caption of aControl against the room its window gives it, in the window's font.
  void ExpectCaptionFits(ui::TWinControl& aControl) {
    const std::string& caption = aControl.Caption();
    if (Trim(caption).empty()) {
      return;
    }
    HWND window = WindowOf(aControl);
    const RECT shown = ShownRect(window);
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    int room = width;
    if (dynamic_cast<ui::TCheckBox*>(&aControl) != nullptr ||
        dynamic_cast<ui::TRadioButton*>(&aControl) != nullptr) {
      room -= Scaled(kCheckRoom);
    } else if (dynamic_cast<ui::TButton*>(&aControl) != nullptr) {
      room -= Scaled(kButtonRoom);
    } else if (dynamic_cast<ui::TGroupBox*>(&aControl) != nullptr) {
      room -= Scaled(kGroupCaptionRoom);
    } else if (dynamic_cast<ui::TLabel*>(&aControl) == nullptr) {
      return;  // panels and frames show no caption of their own
    }
    const auto* label = dynamic_cast<ui::TLabel*>(&aControl);
    if (label != nullptr && label->WordWrap()) {
      // Broken into the lines a tenth narrower, the text still stays within the label.
      const int narrowed = static_cast<int>(room / kFontMargin);
      const SIZE lines = TextExtent(window, caption, narrowed);
      EXPECT_TRUE(lines.cx <= narrowed && lines.cy <= height)
          << PathOf(aControl) << " \"" << caption << "\" needs " << lines.cx << "x" << lines.cy
          << " pixels in lines " << narrowed << " wide; the label is " << width << "x" << height;
      return;
    }
    const SIZE extent = TextExtent(window, caption);
    EXPECT_LE(std::ceil(extent.cx * kFontMargin), room)
        << PathOf(aControl) << " \"" << caption << "\" is " << extent.cx
        << " pixels wide (a tenth more: " << std::ceil(extent.cx * kFontMargin) << "); it has "
        << room << " of " << width;
    EXPECT_LE(extent.cy, height) << PathOf(aControl) << " \"" << caption << "\" is " << extent.cy
                                 << " pixels high; the control " << height;
  }

  // The control's window shows whole: nothing around it cuts a part away. (A label may be
  // larger than the room it shows in; what counts is that its text has room, which
  // ExpectCaptionFits measures in the part that shows.)
  void ExpectWhole(ui::TWinControl& aControl) {
    HWND window = WindowOf(aControl);
    EXPECT_TRUE(IsWindowVisible(window)) << PathOf(aControl) << " is hidden";
    if (dynamic_cast<ui::TLabel*>(&aControl) != nullptr) {
      return;
    }
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, region);
    if (kind != ERROR) {
      RECT shown{};
      GetRgnBox(region, &shown);
      EXPECT_TRUE(kind == SIMPLEREGION && shown.left == 0 && shown.top == 0 &&
                  shown.right == aControl.Width() && shown.bottom == aControl.Height())
          << PathOf(aControl) << " (" << aControl.Width() << "x" << aControl.Height()
          << ") shows only " << shown.left << "," << shown.top << " to " << shown.right << ","
          << shown.bottom;
    }
    DeleteObject(region);
    if (auto* box = dynamic_cast<ui::TScrollBox*>(&aControl)) {
      EXPECT_FALSE(box->ScrollBarShown() || (GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL) != 0)
          << PathOf(aControl) << " scrolls: its content is " << box->ContentHeight()
          << " pixels high, it shows " << box->InnerHeight();
    }
  }

  // Each row of tabs, as the control laid them out, holds its tabs at the width the control
  // gives each caption alone, grown by a tenth of the caption's text.
  void ExpectTabsFitTheirRows(ui::TPageControl& aPages) {
    HWND tabs = WindowOf(aPages);
    // The tabs' widths of their own, without the stretching of a row: a single line of the
    // same tabs in the same font, their captions as they read (the control's narrower padding
    // makes up for the "&" that marks an access key).
    HWND single = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD, 0, 0, 4000, 100,
                                  static_cast<HWND>(fForm->Handle()), nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(single, nullptr);
    SendMessageW(single, WM_SETFONT, SendMessageW(tabs, WM_GETFONT, 0, 0), FALSE);
    std::map<LONG, int> rowWidths;
    std::map<LONG, std::string> rowCaptions;
    for (int i = 0; i < aPages.PageCount(); ++i) {
      std::wstring caption = Wide(ui::StripAccessKeys(aPages.Pages(i)->Caption()));
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageW(single, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&item));
      RECT own{};
      SendMessageW(single, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&own));
      RECT placed{};
      SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&placed));
      const int textWidth = TextExtent(tabs, aPages.Pages(i)->Caption()).cx;
      rowWidths[placed.top] +=
          (own.right - own.left) + static_cast<int>(std::ceil(textWidth * (kFontMargin - 1)));
      rowCaptions[placed.top] += " \"" + aPages.Pages(i)->Caption() + "\"";
    }
    DestroyWindow(single);
    const ui::TRect pages = aPages.DisplayRect();
    for (const auto& [top, needed] : rowWidths) {
      EXPECT_LE(needed, pages.Right - pages.Left)
          << aPages.Name << ": the row of tabs" << rowCaptions[top] << " needs " << needed
          << " pixels with a tenth to spare; the pages are " << pages.Right - pages.Left << " wide";
    }
  }

  // The pages of aPages one after the other: each page's controls whole, each caption in room.
  void ExpectPagesFit(ui::TPageControl& aPages) {
    ExpectTabsFitTheirRows(aPages);
    for (int i = 0; i < aPages.PageCount(); ++i) {
      aPages.SetActivePageIndex(i);
      PumpMessages(30);
      std::vector<ui::TWinControl*> controls;
      CollectWindowed(*aPages.Pages(i), controls);
      for (ui::TWinControl* control : controls) {
        if (!control->HandleAllocated()) {
          continue;  // a container without a window of its own
        }
        ExpectWhole(*control);
        ExpectCaptionFits(*control);
      }
    }
    aPages.SetActivePageIndex(0);
  }

  // The shown ones of aControls, in a row from the left, each ending before the next begins.
  void ExpectApart(const std::vector<ui::TWinControl*>& aControls) {
    const ui::TWinControl* before = nullptr;
    RECT previous{};
    for (ui::TWinControl* control : aControls) {
      HWND window = WindowOf(*control);
      if (!IsWindowVisible(window)) {
        continue;
      }
      RECT rect{};
      GetWindowRect(window, &rect);
      if (before != nullptr) {
        EXPECT_LE(previous.right, rect.left)
            << PathOf(*before) << " reaches into " << PathOf(*control);
      }
      before = control;
      previous = rect;
    }
  }

  TfrmOptions* fForm = nullptr;
};

TEST_F(OptionsLayoutWindowTest, EveryLanguageFitsTheDesignSize) {
  TfrmOptions& f = *fForm;
  const int pixelsPerInch = ui::ScreenPixelsPerInch();
  ASSERT_EQ(f.PixelsPerInch(), pixelsPerInch);
  std::cout << "the window at its design size, " << f.Width() << "x" << f.Height()
            << " pixels, measured in " << DrawnFontName(WindowOf(*f.Label2)) << " at "
            << pixelsPerInch << " pixels per inch\n";

  const std::vector<std::string> languages = f.guiTranslator->Languages().Vector();
  ASSERT_EQ(languages.size(), 5u);
  // A model, then the generated mobile with a seed of its own (the longest seed "Another"
  // picks), which shows its seed and three more buttons in the footer.
  for (const bool generated : {false, true}) {
    f.cboMobile->Choose(generated ? scene::mcGenerated : 0);
    if (generated) {
      f.fraMobile->SetMobileSeed(999999);
      f.cboMobile->Choose(scene::mcGenerated);
    }
    PumpMessages(50);
    ASSERT_EQ(f.cmdDaily->Showing(), generated);
    std::vector<ui::TWinControl*> selectorsAndFooter{f.Label2, f.Label1, f.cmdClose, f.cmdHelp};
    if (generated) {
      selectorsAndFooter.insert(selectorsAndFooter.end(),
                                {f.lblSeed, f.cmdAnother, f.cmdKeep, f.cmdDaily});
    }
    for (const std::string& language : languages) {
      SCOPED_TRACE(language + " at " + std::to_string(pixelsPerInch) + " pixels per inch" +
                   (generated ? ", Generated chosen" : ""));
      f.cboLanguage->Choose(f.cboLanguage->Items().IndexOf(language));
      PumpMessages(50);
      ASSERT_EQ(f.guiTranslator->ActiveLanguage(), language);

      // The selectors and the footer.
      for (ui::TWinControl* control : selectorsAndFooter) {
        ExpectWhole(*control);
        ExpectCaptionFits(*control);
      }
      // The seed beside the list's caption, the footer's buttons side by side.
      ExpectApart({f.Label1, f.lblSeed});
      ExpectApart({f.cmdClose, f.cmdAnother, f.cmdKeep, f.cmdDaily, f.cmdHelp});
      // The settings' tabs and the information tabs, each page shown in turn.
      ExpectPagesFit(*f.pgOptions);
      ExpectPagesFit(*f.pgInfos);
    }
  }
}

}  // namespace
}  // namespace qm::options
