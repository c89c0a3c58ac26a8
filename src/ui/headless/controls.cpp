// The controls without a windowing system: none of them makes a window, so what each would
// ask of its window is left to the windowed control's own (empty) parts.

#include "ui/button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/track_bar.h"

namespace qm::ui {

void TButton::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

bool TButton::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

void TLabel::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TPanel::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TSpeedButton::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TTrackBar::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
}

void TTrackBar::CreateWnd() {
  TWinControl::CreateWnd();
}

void TTrackBar::UpdateTrack() {}

bool TTrackBar::NotificationMessage(TMessage& aMessage) {
  return TWinControl::NotificationMessage(aMessage);
}

}  // namespace qm::ui
