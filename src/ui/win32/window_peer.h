#pragma once

#include <windows.h>

#include "ui/peers.h"
#include "ui/win_control.h"

namespace qm::ui::win32 {

// Gives the tabs of aControl's window the padding that makes up for the marks of their
// captions' access keys, in the window's font (page_control.cpp).
void FitTabPadding(HWND aWindow, const TPageControl& aControl);

// Registers the system's control window classes that aClasses names (ICC_ flags of
// InitCommonControlsEx) before a control of one of them is made.
void InitCommonControlClasses(DWORD aClasses);

// The window of a windowed control: a child window of its form's window, made, placed, shown
// and taken down from the control's state.
class TWindow {
 public:
  explicit TWindow(TWinControl& aControl) : fControl(aControl) {}
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Handle() const { return fHandle; }
  THandle ParentHandle() const { return fParentHandle; }
  // A child window of the form with the control's state, and no system class.
  void CreateParams(TCreateParams& aParams) const;
  void Create(const TCreateParams& aParams);
  void Destroy();
  void Place();
  void Invalidate();
  void UpdateText();
  void UpdateState();
  void SetFocus();
  bool Focused() const;
  // Answers the requests for colours with the control's.
  bool NotificationMessage(TMessage& aMessage);

 private:
  // Shows the control's hint as the window's tooltip (none without a hint).
  void UpdateHint(bool aRemove = false);

  TWinControl& fControl;
  HWND fHandle = nullptr;
  // The form window the window was made in.
  THandle fParentHandle = nullptr;
};

// A peer whose window is a TWindow: TPeer is the kind of peer the control asks for, and a
// control's own peer extends what the window does for every control.
template <class TPeer = TWinControlPeer>
class TWindowPeer : public TPeer {
 public:
  explicit TWindowPeer(TWinControl& aControl) : fWindow(aControl) {}

  THandle Handle() const override { return fWindow.Handle(); }
  THandle ParentHandle() const override { return fWindow.ParentHandle(); }
  void CreateParams(TCreateParams& aParams) override { fWindow.CreateParams(aParams); }
  void CreateWnd(const TCreateParams& aParams) override { fWindow.Create(aParams); }
  void DestroyWnd() override { fWindow.Destroy(); }
  void PlaceWindow() override { fWindow.Place(); }
  void Invalidate() override { fWindow.Invalidate(); }
  void UpdateText() override { fWindow.UpdateText(); }
  void UpdateState() override { fWindow.UpdateState(); }
  void SetFocus() override { fWindow.SetFocus(); }
  bool Focused() const override { return fWindow.Focused(); }
  bool NotificationMessage(TMessage& aMessage) override {
    return fWindow.NotificationMessage(aMessage);
  }

 protected:
  HWND Window() const { return fWindow.Handle(); }

  TWindow fWindow;
};

// The peer of a control whose window is of a class of its own, registered when the first such
// window is made, whose procedure draws the control and takes the user's actions.
class TOwnClassWindow final : public TWindowPeer<> {
 public:
  TOwnClassWindow(TWinControl& aControl, const wchar_t* aClassName, WNDPROC aWindowProc)
      : TWindowPeer(aControl), fClassName(aClassName), fWindowProc(aWindowProc) {}

  void CreateParams(TCreateParams& aParams) override;

 private:
  const wchar_t* fClassName;
  WNDPROC fWindowProc;
};

}  // namespace qm::ui::win32
