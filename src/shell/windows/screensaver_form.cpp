#include "shell/windows/screensaver_form.h"

#include <windows.h>

#include <algorithm>

#include "data/data_module.h"
#include "platform/monitors.h"
#include "shell/saver_rules.h"
#include "shell/windows/frame_window.h"
#include "shell/windows/program.h"
#include "ui/application.h"

namespace qm::shell {

namespace {

// Shows the pointer while it lives, however often it was hidden (the system counts hides and
// shows), and puts the count back when it goes: a message box of the saver is never
// answered blind.
class TShownPointer {
 public:
  TShownPointer() {
    int count = 0;
    do {
      count = ShowCursor(TRUE);
      ++fShows;
    } while (count < 0);
  }
  ~TShownPointer() {
    for (; fShows > 0; --fShows) {
      ShowCursor(FALSE);
    }
  }
  TShownPointer(const TShownPointer&) = delete;
  TShownPointer& operator=(const TShownPointer&) = delete;

 private:
  int fShows = 0;
};

}  // namespace

TfrmScreensaver::TfrmScreensaver(ui::TComponent* aOwner)
    : TfrmScreensaverBase(aOwner, "TfrmScreensaver") {
  Name = "frmScreensaver";
  FormStyle = ui::TFormStyle::fsStayOnTop;
  SetClientSize(640, 480);
  tmrResizeScreen = new ui::TTimer(this);
  tmrResizeScreen->Name = "tmrResizeScreen";
  tmrResizeScreen->SetInterval(20);
  tmrResizeScreen->OnTimer = [this](ui::TTimer&) { tmrResizeScreenTimer(); };
  // Not every system tells a running program of a changed desktop (WM_DISPLAYCHANGE): it is
  // looked at once a second as well.
  tmrDesktop = new ui::TTimer(this);
  tmrDesktop->Name = "tmrDesktop";
  tmrDesktop->SetInterval(1000);
  tmrDesktop->OnTimer = [this](ui::TTimer&) { tmrDesktopTimer(); };
  tmrPointerMoved = new ui::TTimer(this);
  tmrPointerMoved->Name = "tmrPointerMoved";
  // A new display mode may move the pointer into the new desktop before the saver hears of
  // the change (Wine moves it, and tells of the new mode a while later): a move that would end
  // the saver does so once the desktop is seen unchanged a moment later.
  tmrPointerMoved->SetInterval(500);
  tmrPointerMoved->OnTimer = [this](ui::TTimer&) { tmrPointerMovedTimer(); };
  OnDestroy = [this](ui::TForm&) { FormDestroy(); };
  OnKeyDown = [this](ui::TForm&, std::uint16_t&, ui::TShiftState) { EndSaver(); };
  OnKeyPress = [this](ui::TForm&, wchar_t&) { EndSaver(); };
  OnMouseMove = [this](ui::TControl& aSender, ui::TShiftState aShift, int aX, int aY) {
    FormMouseMove(aSender, aShift, aX, aY);
  };
  ui::Application().OnMessage = [this](ui::TMessage& aMessage, ui::THandle, bool& aHandled) {
    jvAppEventsMessage(aMessage, aHandled);
  };
  ui::Application().OnException = [this](const std::exception& aError) { ReportError(aError); };
}

TfrmScreensaver::~TfrmScreensaver() {
  ui::Application().OnMessage = nullptr;
  ui::Application().OnException = nullptr;
}

void TfrmScreensaver::CreateParams(ui::TCreateParams& aParams) {
  TfrmScreensaverBase::CreateParams(aParams);
  aParams.Style |= WS_POPUP;
  aParams.ExStyle |= WS_EX_TOPMOST;
}

void TfrmScreensaver::LoadFrameSettings() {
  datMobile->LoadSettings(*fraMobile, false);
}

void TfrmScreensaver::FormCreate() {
  TfrmScreensaverBase::FormCreate();
  if (Failed()) {
    return;
  }
  if (datMobile->MonitorMode() == data::mdEveryMonitor) {
    const std::size_t monitors = platform::ReadDesktop().Monitors.size();
    for (std::size_t i = 1; i < monitors; ++i) {
      scene::TfraMobile* frame =
          AddFrame([](scene::TfraMobile& aFrame) { datMobile->LoadSettings(aFrame, false); });
      if (frame == nullptr) {
        return;
      }
      fExtraFrames.push_back(frame);
    }
  }
  fIsMsgFilterActive = true;
  SetColor(clBlack);
  SetUpFrame(*fraMobile);
  for (scene::TfraMobile* frame : fExtraFrames) {
    SetUpFrame(*frame);
  }
  ShowCursor(FALSE);
  fCursorHidden = true;
  // A stored mode that the display no longer offers (another monitor since the options were
  // saved) leaves the display as it is rather than stopping the saver with an error.
  if (datMobile->DoModeChange() && ModeIsListed()) {
    datMobile->SwitchScreenMode();
  }
}

void TfrmScreensaver::SetUpFrame(scene::TfraMobile& aFrame) {
  // The pointer's place in the form, whichever frame it is over.
  aFrame.SetMouseMove([this, frame = &aFrame](ui::TControl& aSender, int aX, int aY) {
    FormMouseMove(aSender, 0, frame->Left() + aX, frame->Top() + aY);
  });
}

void TfrmScreensaver::OpenGLStartFailed(const Exception& aError) {
  ReportError(
      Exception(aError.ClassName(),
                "OpenGL cannot start, so the screensaver cannot be shown. " + aError.Message()));
  ui::Application().Terminate();
}

void TfrmScreensaver::FrameFailed(const Exception& aError) {
  if (Failed()) {
    return;
  }
  // Given up before the box, so that an error of another frame, while the box is up, is not
  // told again.
  GiveUp(false);
  ReportError(
      Exception(aError.ClassName(), aError.Message() + "\n\n" + datMobile->DataFilesAdvice()));
  GiveUp(true);
}

void TfrmScreensaver::ReportError(const std::exception& aError) {
  TShownPointer shown;
  ui::Application().ShowException(aError);
}

void TfrmScreensaver::FormShow() {
  TfrmScreensaverBase::FormShow();
  tmrResizeScreen->SetEnabled(true);
  tmrDesktop->SetEnabled(true);
}

void TfrmScreensaver::DesktopChanged() {
  // A new resolution, a monitor added or gone: the form and its frames are placed anew once
  // the desktop has settled, the moves that this makes are dropped as at the start, and the
  // pointer's resting place is taken again in the new desktop.
  tmrPointerMoved->SetEnabled(false);
  if (Failed() || fIsMsgFilterActive) {
    return;
  }
  fIsMsgFilterActive = true;
  fPointerRest = TPointerRest{};
  tmrResizeScreen->SetEnabled(false);
  tmrResizeScreen->SetEnabled(true);
}

void TfrmScreensaver::tmrPointerMovedTimer() {
  tmrPointerMoved->SetEnabled(false);
  if (SameDesktop(platform::ReadDesktop(), fPlacedDesktop)) {
    EndSaver();
  } else {
    DesktopChanged();
  }
}

void TfrmScreensaver::tmrDesktopTimer() {
  const platform::TDesktop desktop = platform::ReadDesktop();
  if (!SameDesktop(desktop, fPlacedDesktop)) {
    DesktopChanged();
  }
}

void TfrmScreensaver::tmrResizeScreenTimer() {
  tmrResizeScreen->SetEnabled(false);
  const platform::TDesktop desktop = platform::ReadDesktop();
  fPlacedDesktop = desktop;
  SetBounds(desktop.Bounds.Left, desktop.Bounds.Top, desktop.Bounds.Width, desktop.Bounds.Height);
  std::optional<platform::TScreenRect> chosenSize;
  if (!FillsPrimaryMonitor(datMobile->DoModeChange(), datMobile->ActScreenMode()) &&
      ModeIsListed()) {
    chosenSize = platform::TScreenRect{0, 0, datMobile->ScreenWidth(), datMobile->ScreenHeight()};
  }
  const std::vector<platform::TScreenRect> bounds =
      SaverFramesBounds(desktop, datMobile->MonitorMode() == data::mdEveryMonitor, chosenSize);
  // A monitor added since the start gets a frame of its own.
  while (fExtraFrames.size() + 1 < bounds.size()) {
    scene::TfraMobile* frame =
        AddFrame([](scene::TfraMobile& aFrame) { datMobile->LoadSettings(aFrame, false); });
    if (frame == nullptr) {
      return;
    }
    SetUpFrame(*frame);
    fExtraFrames.push_back(frame);
  }
  for (std::size_t i = 0; i <= fExtraFrames.size(); ++i) {
    scene::TfraMobile& frame = i == 0 ? *fraMobile : *fExtraFrames[i - 1];
    // A monitor gone since the frames were made leaves its frame empty, and so not drawn.
    const platform::TScreenRect place = i < bounds.size() ? bounds[i] : platform::TScreenRect{};
    frame.SetBounds(place.Left, place.Top, place.Width, place.Height);
  }
  fIsMsgFilterActive = false;
}

int TfrmScreensaver::Animate() {
  // Until the resize timer has given the frames their places, a picture would show at the
  // form's first size in its corner: nothing is drawn before.
  if (fIsMsgFilterActive) {
    return 5;
  }
  if (PictureUnseen()) {
    return kUnseenWait;
  }
  int sleep = TfrmScreensaverBase::Animate();
  for (scene::TfraMobile* frame : fExtraFrames) {
    sleep = std::min(sleep, AnimateFrame(*frame));
  }
  return sleep;
}

bool TfrmScreensaver::ModeIsListed() const {
  return datMobile->ActScreenMode() < static_cast<int>(datMobile->ScreenModesNames().size());
}

void TfrmScreensaver::jvAppEventsMessage(ui::TMessage& aMessage, bool& aHandled) {
  if (aMessage.Msg == WM_CLOSE || aMessage.Msg == WM_MOUSEMOVE) {
    aHandled = fIsMsgFilterActive;
  }
}

void TfrmScreensaver::FormMouseMove(ui::TControl&, ui::TShiftState, int aX, int aY) {
  if (fPointerRest.MoveEnds(aX, aY) && !tmrPointerMoved->Enabled()) {
    tmrPointerMoved->SetEnabled(true);
  }
}

void TfrmScreensaver::WndProc(ui::TMessage& aMessage) {
  switch (aMessage.Msg) {
    case WM_SYSKEYDOWN:
      EndSaver();
      return;
    case WM_DISPLAYCHANGE:
      DesktopChanged();
      break;
    case WM_SYSCOMMAND:
      if (aMessage.WParam == SC_SCREENSAVE || aMessage.WParam == SC_CLOSE) {
        aMessage.Result = 0;
        return;
      }
      break;
    default:
      break;
  }
  TfrmScreensaverBase::WndProc(aMessage);
}

void TfrmScreensaver::FormDestroy() {
  if (fCursorHidden) {
    ShowCursor(TRUE);
  }
}

void TfrmScreensaver::EndSaver() {
  ui::Application().Terminate();
}

}  // namespace qm::shell
