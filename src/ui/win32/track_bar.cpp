#include "ui/track_bar.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include "ui/win32/backend.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

class TTrackBarWindow final : public win32::TWindowPeer<TTrackBarPeer> {
 public:
  explicit TTrackBarWindow(TTrackBar& aTrackBar) : TWindowPeer(aTrackBar), fTrackBar(aTrackBar) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    win32::InitCommonControlClasses(ICC_BAR_CLASSES);
    aParams.WinClassName = "msctls_trackbar32";
    // A tick at every step, under the track.
    aParams.Style |= WS_TABSTOP | TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS;
  }

  void CreateWnd(const TCreateParams& aParams) override {
    fWindow.Create(aParams);
    UpdateTrack();
  }

  void UpdateTrack() override {
    HWND window = Window();
    if (window == nullptr) {
      return;
    }
    const int minValue = fTrackBar.MinValue();
    const int maxValue = fTrackBar.MaxValue();
    const int increment = fTrackBar.Increment();
    fUpdating = true;
    // The arrow keys move one step, the page keys and a click beside the thumb about a tenth
    // of the range in whole steps.
    const int steps = std::max((maxValue - minValue) / increment / 10, 1);
    SendMessageW(window, TBM_SETRANGEMIN, FALSE, minValue);
    SendMessageW(window, TBM_SETRANGEMAX, FALSE, maxValue);
    SendMessageW(window, TBM_SETLINESIZE, 0, increment);
    SendMessageW(window, TBM_SETPAGESIZE, 0, steps * increment);
    SendMessageW(window, TBM_SETTICFREQ, static_cast<WPARAM>(increment), 0);
    SendMessageW(window, TBM_SETPOS, TRUE, fTrackBar.Value());
    fUpdating = false;
  }

  bool NotificationMessage(TMessage& aMessage) override {
    if (aMessage.Msg == WM_HSCROLL) {
      if (!fUpdating) {
        fTrackBar.TrackTo(static_cast<int>(SendMessageW(Window(), TBM_GETPOS, 0, 0)));
      }
      aMessage.Result = 0;
      return true;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TTrackBar& fTrackBar;
  // Set while the window is given the control's state: what it tells meanwhile is its echo.
  bool fUpdating = false;
};

}  // namespace

std::unique_ptr<TTrackBarPeer> win32::TWin32Backend::TrackBar(TTrackBar& aTrackBar) const {
  return std::make_unique<TTrackBarWindow>(aTrackBar);
}

}  // namespace qm::ui
