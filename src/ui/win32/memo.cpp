/*
 * Shows a TMemo as a multi-line system EDIT window. The text goes to the window at its creation
 * and in UpdateLines, and comes back whole through UserEdited when the user changes it. fUpdating
 * separates the two directions, so that text set by the program is not reported as the user's.
 */
#include "ui/memo.h"

#include <windows.h>

#include "platform/win32/wide_string.h"
#include "ui/style.h"
#include "ui/win32/backend.h"
#include "ui/win32/painting.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

class TMemoWindow final : public win32::TWindowPeer<TMemoPeer> {
 public:
  explicit TMemoWindow(TMemo& aMemo) : TWindowPeer(aMemo), fMemo(aMemo) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    aParams.WinClassName = "EDIT";
    aParams.Caption = fMemo.Text();
    aParams.Style |= WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    const TScrollStyle scrollBars = fMemo.ScrollBars();
    if (scrollBars == TScrollStyle::ssVertical || scrollBars == TScrollStyle::ssBoth) {
      aParams.Style |= WS_VSCROLL;
    }
    if (scrollBars == TScrollStyle::ssHorizontal || scrollBars == TScrollStyle::ssBoth) {
      // With ES_AUTOHSCROLL long lines run on to the right; without it the edit window wraps them
      // at its width, so wrapping depends on the horizontal bar.
      aParams.Style |= WS_HSCROLL | ES_AUTOHSCROLL;
    }
    if (fMemo.ReadOnly()) {
      aParams.Style |= ES_READONLY;
    }
    if (fMemo.BorderStyle() != TBorderStyle::bsNone) {
      aParams.ExStyle |= WS_EX_CLIENTEDGE;
    }
  }

  void CreateWnd(const TCreateParams& aParams) override {
    // A change notice that arrives during the creation must not count as the user's typing.
    fUpdating = true;
    fWindow.Create(aParams);
    fUpdating = false;
  }

  void UpdateLines() override {
    if (Window() != nullptr) {
      fUpdating = true;
      SetWindowTextW(Window(), platform::win32::ToWide(fMemo.Text()).c_str());
      fUpdating = false;
    }
  }

  void UpdateReadOnly() override {
    if (Window() != nullptr) {
      // ES_READONLY counts at the creation only; a living edit window is switched by this message.
      SendMessageW(Window(), EM_SETREADONLY, fMemo.ReadOnly() ? TRUE : FALSE, 0);
    }
  }

  bool NotificationMessage(TMessage& aMessage) override {
    switch (aMessage.Msg) {
      case WM_COMMAND:
        if (HIWORD(aMessage.WParam) == EN_CHANGE && !fUpdating) {
          HWND window = Window();
          // One character more makes room for the closing null that GetWindowTextW writes. Its
          // result does not count that null, so the resize cuts it off: five characters need a
          // buffer of six and leave a string of five.
          std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
          text.resize(static_cast<size_t>(
              GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
          fMemo.UserEdited(platform::win32::FromWide(text));
          aMessage.Result = 0;
          return true;
        }
        break;
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORSTATIC: {
        // A read-only memo asks as a static text does; either way it shows its own colour.
        HDC context = reinterpret_cast<HDC>(aMessage.WParam);
        // The background colour fills behind the letters and the brush fills the rest, so both
        // take the memo's colour; otherwise the text would stand in bars of another shade.
        SetBkColor(context, fMemo.Color());
        SetTextColor(context, ActiveStyle().Text);
        aMessage.Result = reinterpret_cast<std::intptr_t>(win32::SolidBrush(fMemo.Color()));
        return true;
      }
      default:
        break;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TMemo& fMemo;
  // Set while the window is given the lines: the change it tells of meanwhile is its echo.
  bool fUpdating = false;
};

}  // namespace

std::unique_ptr<TMemoPeer> win32::TWin32Backend::Memo(TMemo& aMemo) const {
  return std::make_unique<TMemoWindow>(aMemo);
}

}  // namespace qm::ui
