#include "ui/track_bar.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace qm::ui {

namespace {

void InitTrackBarClass() {
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
}

}  // namespace

void TTrackBar::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  InitTrackBarClass();
  aParams.WinClassName = "msctls_trackbar32";
  // A tick at every step, under the track.
  aParams.Style |= WS_TABSTOP | TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS;
}

void TTrackBar::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateTrack();
}

void TTrackBar::UpdateTrack() {
  if (!HandleAllocated()) {
    return;
  }
  HWND window = static_cast<HWND>(Handle());
  fUpdating = true;
  // The arrow keys move one step, the page keys and a click beside the thumb about a tenth of
  // the range in whole steps.
  const int steps = std::max((fMaxValue - fMinValue) / fIncrement / 10, 1);
  SendMessageW(window, TBM_SETRANGEMIN, FALSE, fMinValue);
  SendMessageW(window, TBM_SETRANGEMAX, FALSE, fMaxValue);
  SendMessageW(window, TBM_SETLINESIZE, 0, fIncrement);
  SendMessageW(window, TBM_SETPAGESIZE, 0, steps * fIncrement);
  SendMessageW(window, TBM_SETTICFREQ, static_cast<WPARAM>(fIncrement), 0);
  SendMessageW(window, TBM_SETPOS, TRUE, fValue);
  fUpdating = false;
}

bool TTrackBar::NotificationMessage(TMessage& aMessage) {
  if (aMessage.Msg == WM_HSCROLL) {
    if (!fUpdating) {
      TrackTo(static_cast<int>(SendMessageW(static_cast<HWND>(Handle()), TBM_GETPOS, 0, 0)));
    }
    aMessage.Result = 0;
    return true;
  }
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
