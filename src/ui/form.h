#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/color.h"
#include "ui/control.h"
#include "ui/native_window.h"

namespace qm::ui {

class TFormPeer;
class TWinControl;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree };
enum class TPosition { poDesigned, poScreenCenter };

// Shift state of a key or mouse event: bits as the system reports them with a mouse message
// (MK_SHIFT 0x4, MK_CONTROL 0x8 and the buttons); for keys, 0x4 shift and 0x8 control.
using TShiftState = std::uint32_t;

// A top-level window (or a window inside another program's window) that holds controls. Its
// Left and Top are the window's place on the desktop, its Width and Height the client area.
// The window is made on the first call of Handle or Show, with the parameters CreateParams
// gives, and the windows of its controls with it. What a control's window tells it (a command,
// a scroll, a request for colours) goes on to that control. Errors in its handlers go to the
// application's exception report. The window is the form's peer's (peers.h); without a windowing
// system the form keeps its state and runs its handlers, but no window is ever made.
class TForm : public TControl {
 public:
  // aClassName names the window class, as the form's class is named ("TfrmScreensaver").
  TForm(TComponent* aOwner, std::string aClassName);
  ~TForm() override;

  std::string ClassName() const override { return fClassName; }
  // "Caption" (a text) after the component's own.
  const std::vector<TPropertyInfo>& PublishedProperties() const override;
  const std::string& Caption() const { return fCaption; }
  void SetCaption(const std::string& aCaption);
  TColor Color() const { return fColor; }
  void SetColor(TColor aColor);
  TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
  TFormStyle FormStyle = TFormStyle::fsNormal;
  // The smallest client area the user may size the window to (0: no limit).
  int MinClientWidth = 0;
  int MinClientHeight = 0;
  // Where the window first appears: at Left and Top, or centred on the primary monitor.
  TPosition Position = TPosition::poDesigned;
  // The form sees every key first, whichever of its windows has the focus.
  bool KeyPreview = false;
  // Another window (of any program) that owns the form: set before the form's window is made,
  // the window is owned by it, appears centred on it (within its monitor's work area), and
  // keeps it disabled while the form is shown, as a modal dialog of that window does. Null:
  // the application's window owns the form.
  THandle PopupParent = nullptr;
  void SetClientSize(int aWidth, int aHeight) { SetBounds(Left(), Top(), aWidth, aHeight); }

  THandle Handle();
  bool HandleAllocated() const;
  bool Visible() const { return fVisible; }
  // Fires OnShow, then shows the window.
  void Show();
  void Hide();
  // Asks the form to close, as the close box does (through the window's WM_CLOSE).
  void Close();

  std::function<void(TForm& aSender)> OnCreate;
  std::function<void(TForm& aSender)> OnShow;
  std::function<void(TForm& aSender)> OnDestroy;
  std::function<void(TForm& aSender, TCloseAction& aAction)> OnClose;
  std::function<void(TForm& aSender, std::uint16_t& aKey, TShiftState aShift)> OnKeyDown;
  std::function<void(TForm& aSender, wchar_t& aKey)> OnKeyPress;
  std::function<void(TControl& aSender, TShiftState aShift, int aX, int aY)> OnMouseMove;

  // The resolution the layout is made for: 96 pixels per inch until the form is scaled.
  int PixelsPerInch() const { return fPixelsPerInch; }
  // Scales the form and everything on it from its resolution to aPixelsPerInch.
  void ScaleToPixelsPerInch(int aPixelsPerInch);
  // A length of the 96-pixels-per-inch design at the form's resolution.
  int Scaled(int aDesignPixels) const;

  // The key as a dialog takes it: Enter presses the form's default button. True when a
  // control took it.
  bool DialogKey(std::uint16_t aKey);
  // The keys that move the focus, before the focused control sees them: Tab and Shift+Tab
  // through the controls (focus_order.h), Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
  // Ctrl+PageUp through the pages of the page control around the focus (or the first one),
  // and the arrow keys within a group of radio buttons. True when the key was taken.
  bool NavigationKey(std::uint16_t aKey, TShiftState aShift);
  // An access key (Alt and a letter): the control whose caption marks aKey (access_key.h) is
  // chosen as a click chooses it; a label's or group's caption chooses the control it names,
  // a tab's caption shows its page. True when a caption marks the key.
  bool AccessKey(char32_t aKey);
  // The control in the form that has the keyboard focus, or nullptr.
  TWinControl* ActiveControl() const;
  // Gives the focus to the first control Tab reaches; false when there is none.
  bool SelectFirst();

  // The resolution of the monitor the window shows on: the screen's until the system tells of
  // another. Fonts follow it.
  int MonitorPixelsPerInch() const;
  // The window moved to a monitor of another resolution: the layout scales by the change, the
  // fonts follow, then OnAfterMonitorDpiChanged runs.
  void ChangeMonitorPixelsPerInch(int aPixelsPerInch);
  std::function<void(TForm& aSender)> OnAfterMonitorDpiChanged;
  // While the layout changes in many steps (a new resolution), the controls' windows keep
  // their places; EndPlacement then places each of them once.
  void BeginPlacement() { ++fPlacementDepth; }
  void EndPlacement();
  bool PlacementDeferred() const { return fPlacementDepth > 0; }

  // Called by the application after the constructor and before the destructor, so that the
  // handlers may use what subclasses made.
  void AfterConstruction();
  void BeforeDestruction();

 protected:
  // The caption, the class name and the bounds, and what the peer adds to them.
  virtual void CreateParams(TCreateParams& aParams);
  // Every message of the window comes here first; the form's own handling, and the system's
  // for what it does not handle, is in the base.
  virtual void WndProc(TMessage& aMessage);
  // The system's handling of a message.
  void DefaultHandler(TMessage& aMessage);
  void Moved() override;

 private:
  friend class TFormPeer;
  void CreateHandle();
  // What closing does: OnClose decides, then the form hides (or ends the program).
  void CloseForm();

  std::string fClassName;
  std::string fCaption;
  TColor fColor = 0xF0F0F0;
  bool fVisible = false;
  int fPixelsPerInch = 96;
  int fMonitorPixelsPerInch = 0;  // 0: the screen's
  int fPlacementDepth = 0;
  std::unique_ptr<TFormPeer> fPeer;
};

}  // namespace qm::ui
