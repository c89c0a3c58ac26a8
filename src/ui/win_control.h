#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/color.h"
#include "ui/control.h"
#include "ui/native_window.h"

namespace qm::ui {

class TForm;
class TWinControlPeer;

// A control with a native window of its own. Everything it shows (caption, state, colour) is
// kept in the object, so its logic is the same with or without a windowing system. Where there
// are windows, the control's window is made inside its form's window once the control is on a
// form, at the control's place in the form's client area (FormLeft, FormTop), above the windows
// of its parents and clipped to their bounds; it goes when the control leaves the form. The
// window is the control's peer's (peers.h); without a windowing system there is no peer and no
// window is ever made.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* aOwner = nullptr);
  ~TWinControl() override;

  std::string ClassName() const override { return "TWinControl"; }
  // "Caption" and "Hint" (texts), then "Color", "Enabled" and "Visible".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  const std::string& Caption() const { return fCaption; }
  void SetCaption(const std::string& aCaption);
  // The text that tells what the control is for.
  const std::string& Hint() const { return fHint; }
  void SetHint(const std::string& aHint);
  // Whether Tab and the access keys reach the control (focus_order.h gives the order).
  bool TabStop() const { return fTabStop; }
  void SetTabStop(bool aTabStop) { fTabStop = aTabStop; }
  // What assistive technology reads as the control's name when it shows no caption of its
  // own: the caption of the label that names it, or what a glyph stands for.
  const std::string& AccessibleName() const { return fAccessibleName; }
  void SetAccessibleName(const std::string& aName);
  // The text of the control's window: the caption, or the accessible name without one.
  const std::string& WindowText() const { return fCaption.empty() ? fAccessibleName : fCaption; }
  // The control has the keyboard focus; SetFocus gives it, where there is a window.
  bool Focused() const;
  void SetFocus();
  // The background: the parent's (or the form's) until the control is given its own.
  TColor Color() const;
  void SetColor(TColor aColor);
  bool ParentColor() const { return fParentColor; }
  void SetParentColor(bool aParentColor);
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool aEnabled);
  bool Visible() const { return fVisible; }
  void SetVisible(bool aVisible);
  // Enabled, and so is every windowed control it lies in.
  bool EnabledInParents() const;
  // Visible, and so is every windowed control it lies in.
  bool Showing() const;
  // The form the control lies in, or nullptr.
  TForm* ParentForm() const;

  // The native window, or nullptr while there is none.
  THandle Handle() const;
  bool HandleAllocated() const { return Handle() != nullptr; }
  // Makes the native window now if the control is on a form and the system has windows;
  // true when it exists.
  bool HandleNeeded();
  // The control whose window that is, or nullptr.
  static TWinControl* FindControl(THandle aHandle);
  // A message about this control's window that its form's window received (a command, a
  // scroll of a track, a request for colours); true when the control answered it.
  bool NotificationMessage(TMessage& aMessage);

 protected:
  // A control with a peer of its own kind gives it in its constructor, in place of the plain
  // windowed control's.
  void SetPeer(std::unique_ptr<TWinControlPeer> aPeer);
  // The peer, or nullptr without a windowing system.
  TWinControlPeer* Peer() const { return fPeer.get(); }
  // The window's parameters: the control's caption and place, and what its peer adds: for the
  // plain windowed control a child window of the form with the control's state and no system
  // class, so a control that does not name one has no window of its own (its children still
  // have theirs).
  virtual void CreateParams(TCreateParams& aParams);
  // Makes the window with CreateParams and gives it the control's state.
  virtual void CreateWnd();
  void DestroyWnd();
  // Runs after the caption changed; the base shows it in the window.
  virtual void TextChanged();
  // Makes the window again, after a change that only a new window shows.
  void RecreateWnd();
  // Asks the window to draw itself again.
  void Invalidate();
  void Moved() override;

 private:
  void UpdateWindowText();
  // Brings the windows of the control and of all windowed controls in it to their state.
  void UpdateWindowState();
  void PlaceWindow();

  std::string fCaption;
  std::string fHint;
  std::string fAccessibleName;
  bool fTabStop = false;
  TColor fColor = 0xF0F0F0;
  bool fParentColor = true;
  bool fEnabled = true;
  bool fVisible = true;
  std::unique_ptr<TWinControlPeer> fPeer;
};

}  // namespace qm::ui
