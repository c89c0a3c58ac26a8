// The options window on real windows, used from the keyboard: keys go in as the user's do
// (SendInput, through the program's own message loop), the focus is read from the system.
// Tab and Shift+Tab walk every control in reading order in every language; Ctrl+Tab and
// Ctrl+PageDown turn the pages (and not a slider); the access keys choose their control; the
// arrows move within a radio group; a click on a label chooses the control it names; the focus
// comes back after the colour dialog; WM_DPICHANGED brings the window, its fonts and its
// glyphs to the new resolution.

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "options/options_form_fixture.h"
#include "support/win32_windows.h"
#include "ui/application.h"
#include "ui/focus_order.h"
#include "ui/screen.h"

namespace qm::options {
namespace {

using qm::testing::WindowOf;

// Runs the program's message loop (with its dialog keys) for about aMilliseconds.
void RunFor(int aMilliseconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(aMilliseconds);
  do {
    ui::Application().ProcessMessages();
    Sleep(5);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}

INPUT KeyInput(WORD aKey, bool aUp) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = aKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(aKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = aUp ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Presses the keys together, the last one with the others held, and lets the window take them.
void Press(std::initializer_list<WORD> aKeys) {
  std::vector<INPUT> inputs;
  for (WORD key : aKeys) {
    inputs.push_back(KeyInput(key, false));
  }
  for (auto key = std::rbegin(aKeys); key != std::rend(aKeys); ++key) {
    inputs.push_back(KeyInput(*key, true));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  RunFor(25);
}

// A click of the left button at the centre of the window's top aHeight pixels (all of it
// with 0).
void ClickOn(HWND aWindow, int aHeight = 0) {
  RECT bounds{};
  GetWindowRect(aWindow, &bounds);
  const int x = (bounds.left + bounds.right) / 2;
  const int y = aHeight > 0 ? bounds.top + aHeight / 2 : (bounds.top + bounds.bottom) / 2;
  SetCursorPos(x, y);
  RunFor(20);
  INPUT inputs[2]{};
  inputs[0].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].type = INPUT_MOUSE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
  RunFor(60);
}

// The name of the control that has the focus, as the tests name the controls: a slider's parts
// with the slider's name before them.
std::string FocusName() {
  HWND focus = GetFocus();
  ui::TWinControl* control = ui::TWinControl::FindControl(focus);
  if (control == nullptr && focus != nullptr) {
    control = ui::TWinControl::FindControl(GetParent(focus));
  }
  if (control == nullptr) {
    return focus == nullptr ? "(nothing)" : "(a window of no control)";
  }
  const ui::TControl* slider = control->Parent() != nullptr ? control->Parent()->Parent() : nullptr;
  if (slider != nullptr && slider->Name.rfind("fra", 0) == 0) {
    return slider->Name + "." + control->Name;
  }
  return control->Name;
}

std::vector<std::string> NamesOf(const std::vector<ui::TWinControl*>& aControls) {
  std::vector<std::string> names;
  for (const ui::TWinControl* control : aControls) {
    const ui::TControl* slider =
        control->Parent() != nullptr ? control->Parent()->Parent() : nullptr;
    names.push_back(slider != nullptr && slider->Name.rfind("fra", 0) == 0
                        ? slider->Name + "." + control->Name
                        : control->Name);
  }
  return names;
}

class OptionsKeyboardWindowTest : public fixtures::OptionsFormTest {
 protected:
  void SetUp() override {
    fForm = &Open();
    fForm->guiTranslator->SetActiveLanguage("English");
    fForm->Show();
    RunFor(300);
    ASSERT_TRUE(fForm->HandleAllocated());
    ASSERT_EQ(GetForegroundWindow(), static_cast<HWND>(fForm->Handle()))
        << "the window did not come to the front";
  }
  TfrmOptions* fForm = nullptr;
};

// At open the first control has the focus; Tab visits every control once in reading order and
// comes round to the first, Shift+Tab goes back the same way; in each of the five languages.
TEST_F(OptionsKeyboardWindowTest, TabWalksEveryControlInReadingOrderInEveryLanguage) {
  TfrmOptions& f = *fForm;
  EXPECT_EQ(FocusName(), "cboLanguage");
  const std::vector<std::string> languages = f.guiTranslator->Languages().Vector();
  ASSERT_EQ(languages.size(), 5u);
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    f.guiTranslator->SetActiveLanguage(language);
    RunFor(30);
    const std::vector<std::string> order = NamesOf(ui::TabOrder(f));
    // The selectors, the tabs, the camera's five sliders (default button and track each),
    // the information tabs and the footer.
    ASSERT_EQ(order.size(), 3u + 10u + 3u);
    EXPECT_EQ(order.front(), "cboLanguage");
    EXPECT_EQ(order[2], "pgOptions");
    EXPECT_EQ(order[3], "fraViewDistance.cmdDefault");
    EXPECT_EQ(order.back(), "cmdHelp");
    fForm->cboLanguage->SetFocus();
    RunFor(20);
    std::vector<std::string> walked{FocusName()};
    for (std::size_t i = 1; i < order.size(); ++i) {
      Press({VK_TAB});
      walked.push_back(FocusName());
    }
    EXPECT_EQ(walked, order);
    Press({VK_TAB});
    EXPECT_EQ(FocusName(), "cboLanguage") << "Tab comes round to the first control";
    if (language != "English") {
      continue;  // the way back is the same in every language
    }
    std::vector<std::string> back;
    for (std::size_t i = 0; i < order.size(); ++i) {
      Press({VK_SHIFT, VK_TAB});
      back.push_back(FocusName());
    }
    std::vector<std::string> reversed(order.rbegin(), order.rend());
    EXPECT_EQ(back, reversed);
  }
}

// Ctrl+Tab and Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the settings' pages from
// the tabs and from a control on the page, which keeps its value; the information tabs turn
// when the focus lies on them.
TEST_F(OptionsKeyboardWindowTest, CtrlTabAndCtrlPageDownTurnThePagesNotTheSlider) {
  TfrmOptions& f = *fForm;
  f.pgOptions->SetFocus();
  RunFor(20);
  Press({VK_CONTROL, VK_TAB});
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshLight);
  Press({VK_CONTROL, VK_SHIFT, VK_TAB});
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshCamera);
  Press({VK_CONTROL, VK_SHIFT, VK_TAB});
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshScreenMode) << "from the first page to the last";
  Press({VK_CONTROL, VK_TAB});
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshCamera);

  f.fraViewDistance->slSlider->SetFocus();
  RunFor(20);
  const float distance = f.fraViewDistance->Value();
  const LRESULT position = SendMessageW(WindowOf(*f.fraViewDistance->slSlider), TBM_GETPOS, 0, 0);
  Press({VK_CONTROL, VK_NEXT});
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshLight);
  EXPECT_EQ(f.fraViewDistance->Value(), distance);
  EXPECT_EQ(SendMessageW(WindowOf(*f.fraViewDistance->slSlider), TBM_GETPOS, 0, 0), position);
  // The page with the focused control went: the focus is on the tabs.
  EXPECT_EQ(FocusName(), "pgOptions");
  Press({VK_CONTROL, VK_PRIOR});
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshCamera);

  f.pgInfos->SetFocus();
  RunFor(20);
  Press({VK_CONTROL, VK_TAB});
  EXPECT_EQ(f.pgInfos->ActivePage(), f.tshInfos);
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshCamera);
}

// Alt and the marked letter: a tab shows its page, a box turns over, a radio button named by
// its group's caption is checked, a label's key brings the focus to its list.
TEST_F(OptionsKeyboardWindowTest, AccessKeysChooseTheirControls) {
  TfrmOptions& f = *fForm;
  Press({VK_MENU, 'E'});  // "&Effects"
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshEffects);
  EXPECT_EQ(FocusName(), "pgOptions");
  const bool smooth = f.chkSmoothEdges->Checked();
  Press({VK_MENU, 'T'});  // "Smoo&th edges"
  EXPECT_EQ(FocusName(), "chkSmoothEdges");
  EXPECT_EQ(f.chkSmoothEdges->Checked(), !smooth);
  EXPECT_EQ(SendMessageW(WindowOf(*f.chkSmoothEdges), BM_GETCHECK, 0, 0),
            !smooth ? BST_CHECKED : BST_UNCHECKED);
  Press({VK_MENU, 'B'});  // "&Background"
  EXPECT_EQ(f.pgOptions->ActivePage(), f.tshBackground);
  Press({VK_MENU, 'R'});  // "Monoch&rome", the group's caption
  EXPECT_EQ(FocusName(), "optMonochrome");
  EXPECT_TRUE(f.optMonochrome->Checked());
  EXPECT_EQ(f.fraMobile->EnvironmentStyle(), scene::esMonochrome);
  Press({VK_MENU, 'Y'});  // "Sk&ybox"
  EXPECT_EQ(FocusName(), "optSkybox");
  EXPECT_TRUE(f.optSkybox->Checked());
  EXPECT_FALSE(f.optMonochrome->Checked());
  Press({VK_MENU, 'U'});  // "Lang&uage"
  EXPECT_EQ(FocusName(), "cboLanguage");
  EXPECT_EQ(f.cboLanguage->Text(), "English") << "the key only brings the focus";
}

// On the screen page: Tab stops at the checked radio button of the group, the arrows move to
// the other and check it; a click on the label beside the box turns it over, a click on a
// group's caption checks its radio button.
TEST_F(OptionsKeyboardWindowTest, ArrowsMoveInTheRadioGroupAndLabelsChooseTheirControls) {
  TfrmOptions& f = *fForm;
  f.pgOptions->SetActivePage(f.tshScreenMode);
  f.optPrimaryMonitor->SetChecked(true);
  RunFor(30);
  f.chkDoModeChange->SetFocus();
  RunFor(20);
  Press({VK_TAB});
  EXPECT_EQ(FocusName(), "optPrimaryMonitor");
  Press({VK_DOWN});
  EXPECT_EQ(FocusName(), "optEveryMonitor");
  EXPECT_TRUE(f.optEveryMonitor->Checked());
  EXPECT_FALSE(f.optPrimaryMonitor->Checked());
  EXPECT_EQ(SendMessageW(WindowOf(*f.optEveryMonitor), BM_GETCHECK, 0, 0), BST_CHECKED);
  Press({VK_DOWN});
  EXPECT_EQ(FocusName(), "optPrimaryMonitor") << "the arrows go round the group";
  Press({VK_UP});
  EXPECT_EQ(FocusName(), "optEveryMonitor");
  Press({VK_SHIFT, VK_TAB});
  EXPECT_EQ(FocusName(), "chkDoModeChange");

  const bool checked = f.chkDoModeChange->Checked();
  ClickOn(WindowOf(*f.lblModeChange));
  EXPECT_EQ(f.chkDoModeChange->Checked(), !checked);
  EXPECT_EQ(FocusName(), "chkDoModeChange");
  ClickOn(WindowOf(*f.lblModeChange));
  EXPECT_EQ(f.chkDoModeChange->Checked(), checked);

  f.pgOptions->SetActivePage(f.tshBackground);
  RunFor(30);
  // The caption's line at the top of the group.
  ClickOn(WindowOf(*f.GroupBox2), f.Scaled(12));
  EXPECT_TRUE(f.optBgImage->Checked());
  EXPECT_EQ(FocusName(), "optBgImage");
  EXPECT_EQ(f.fraMobile->EnvironmentStyle(), scene::esBgImage);
}

// The caption-less box and radio buttons carry their label's text for a screen reader, and
// the default buttons their purpose; the window of a control with a caption shows it.
TEST_F(OptionsKeyboardWindowTest, ControlsWithoutCaptionsAreNamedInTheirWindows) {
  TfrmOptions& f = *fForm;
  EXPECT_EQ(qm::testing::WindowText(WindowOf(*f.chkDoModeChange)),
            "Onl&y change size, not the mode");
  EXPECT_EQ(qm::testing::WindowText(WindowOf(*f.optSkybox)), "Sk&ybox");
  EXPECT_EQ(qm::testing::WindowText(WindowOf(*f.fraViewHeight->cmdDefault)),
            "Default value: Eye level [m]");
  EXPECT_EQ(qm::testing::WindowText(WindowOf(*f.cmdClose)), "Cl&ose");

  // The default buttons' names show as their tooltips too.
  HWND form = static_cast<HWND>(f.Handle());
  HWND tip = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND aWindow, LPARAM aFound) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(aWindow, name, 64);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
          *reinterpret_cast<HWND*>(aFound) = aWindow;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(GetWindow(tip, GW_OWNER), form);
  wchar_t text[128] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = form;
  tool.uId = reinterpret_cast<UINT_PTR>(WindowOf(*f.fraWindPause->cmdDefault));
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"Default value: Calm [s]");
  f.guiTranslator->SetActiveLanguage("Deutsch");
  RunFor(30);
  SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"Standardwert: Windstille [s]");
}

// Closes the colour dialog as soon as it shows.
void CALLBACK CancelColourDialog(HWND, UINT, UINT_PTR aTimer, DWORD) {
  HWND dialog = FindWindowW(L"#32770", nullptr);
  if (dialog != nullptr) {
    KillTimer(nullptr, aTimer);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }
}

// Space on the colour button opens the dialog; once it is gone, the button has the focus again.
TEST_F(OptionsKeyboardWindowTest, TheFocusComesBackAfterTheColourDialog) {
  TfrmOptions& f = *fForm;
  f.pgOptions->SetActivePage(f.tshBackground);
  RunFor(30);
  f.cmdBackColor->SetFocus();
  RunFor(20);
  ASSERT_EQ(FocusName(), "cmdBackColor");
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, CancelColourDialog);
  Press({VK_SPACE});
  RunFor(200);
  KillTimer(nullptr, timer);
  EXPECT_EQ(FindWindowW(L"#32770", nullptr), nullptr);
  EXPECT_EQ(FocusName(), "cmdBackColor");
}

int FontHeight(HWND aWindow) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(aWindow, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

// The system tells of a monitor at 144 pixels per inch: the window takes the rectangle it
// suggests, the layout, the fonts and the default buttons' glyphs grow by half; and back.
TEST_F(OptionsKeyboardWindowTest, ADpiChangeTakesTheSuggestedRectangleAndScalesFontsAndGlyphs) {
  TfrmOptions& f = *fForm;
  const int from = ui::ScreenPixelsPerInch();
  ASSERT_EQ(f.PixelsPerInch(), from);
  const int to = from * 3 / 2;
  HWND window = static_cast<HWND>(f.Handle());
  RECT before{};
  GetWindowRect(window, &before);
  const int fontBefore = FontHeight(WindowOf(*f.cmdClose));
  const int glyphBefore = f.fraViewDistance->cmdDefault->Glyph()->Width();
  const int closeWidth = f.cmdClose->Width();
  EXPECT_EQ(glyphBefore, ui::ScalePixels(16, from, 96));

  RECT suggested{before.left + 10, before.top + 5,
                 before.left + 10 + (before.right - before.left) * 3 / 2,
                 before.top + 5 + (before.bottom - before.top) * 3 / 2};
  SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(to, to),
               reinterpret_cast<LPARAM>(&suggested));
  RunFor(100);
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, suggested.left);
  EXPECT_EQ(after.top, suggested.top);
  EXPECT_EQ(after.right, suggested.right);
  EXPECT_EQ(after.bottom, suggested.bottom);
  EXPECT_EQ(f.PixelsPerInch(), to);
  EXPECT_EQ(f.MonitorPixelsPerInch(), to);
  EXPECT_EQ(f.cmdClose->Width(), ui::ScalePixels(closeWidth, to, from));
  EXPECT_EQ(FontHeight(WindowOf(*f.cmdClose)), -ui::ScalePixels(8, to, 72));
  EXPECT_LT(FontHeight(WindowOf(*f.cmdClose)), fontBefore) << "a taller font";
  EXPECT_EQ(FontHeight(WindowOf(*f.Label2)), -ui::ScalePixels(8, to, 72));
  EXPECT_EQ(f.fraViewDistance->cmdDefault->Glyph()->Width(), ui::ScalePixels(16, to, 96));
  EXPECT_EQ(f.fraViewDistance->cmdDefault->Glyph()->Height(), ui::ScalePixels(16, to, 96));
  // The client area follows the rectangle and the columns share it again.
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(f.Width(), client.right);
  EXPECT_EQ(f.Height(), client.bottom);
  EXPECT_EQ(f.pnlFooter->Width(), client.right);
  // The settings' tabs keep their two rows in the larger font, and the page lies below them.
  HWND tabs = WindowOf(*f.pgOptions);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETROWCOUNT, 0, 0), 2);
  EXPECT_EQ(f.tshCamera->Top(), f.pgOptions->DisplayRect().Top);
  // QM_OPTIONS_KEYBOARD_TEST_HOLD_MS keeps the window at the new resolution that long, so
  // that it can be looked at.
  if (const char* hold = std::getenv("QM_OPTIONS_KEYBOARD_TEST_HOLD_MS")) {
    RunFor(std::atoi(hold));
  }

  SendMessageW(window, 0x02E0, MAKEWPARAM(from, from), reinterpret_cast<LPARAM>(&before));
  RunFor(100);
  EXPECT_EQ(f.PixelsPerInch(), from);
  EXPECT_EQ(FontHeight(WindowOf(*f.cmdClose)), fontBefore);
  EXPECT_EQ(f.fraViewDistance->cmdDefault->Glyph()->Width(), glyphBefore);
}

}  // namespace
}  // namespace qm::options
