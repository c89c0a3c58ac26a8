#include "ui/label.h"

#include <windows.h>
#include "ui/win32/backend.h"
#include "ui/win32/window_peer.h"

namespace qm::ui {

namespace {

class TLabelWindow final : public win32::TWindowPeer<> {
 public:
  explicit TLabelWindow(TLabel& aLabel) : TWindowPeer(aLabel), fLabel(aLabel) {}

  void CreateParams(TCreateParams& aParams) override {
    fWindow.CreateParams(aParams);
    aParams.WinClassName = "STATIC";
    // A label that names a control shows its access key underlined and tells of clicks; in
    // any other the text is as it is, an ampersand a character.
    aParams.Style |= fLabel.FocusControl() != nullptr ? SS_NOTIFY : SS_NOPREFIX;
    // The system breaks right-aligned and centred static text into lines in any case.
    switch (fLabel.Alignment()) {
      case TAlignment::taLeftJustify:
        aParams.Style |= fLabel.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
        break;
      case TAlignment::taRightJustify:
        aParams.Style |= SS_RIGHT;
        break;
      case TAlignment::taCenter:
        aParams.Style |= SS_CENTER;
        break;
    }
  }

  bool NotificationMessage(TMessage& aMessage) override {
    if (aMessage.Msg == WM_COMMAND &&
        (HIWORD(aMessage.WParam) == STN_CLICKED || HIWORD(aMessage.WParam) == STN_DBLCLK)) {
      aMessage.Result = 0;
      fLabel.Click();
      return true;
    }
    return fWindow.NotificationMessage(aMessage);
  }

 private:
  TLabel& fLabel;
};

}  // namespace

std::unique_ptr<TWinControlPeer> win32::TWin32Backend::Label(TLabel& aLabel) const {
  return std::make_unique<TLabelWindow>(aLabel);
}

}  // namespace qm::ui
