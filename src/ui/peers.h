#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/color.h"
#include "ui/control.h"
#include "ui/native_window.h"

namespace qm::ui {

class TButton;
class TCheckBox;
class TColorButton;
class TComboBox;
class TForm;
class TGroupBox;
class TImage;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TPanel;
class TRadioButton;
class TScrollBox;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
class TWinControl;

// A windowed control's part in the windowing system: its window, made, placed and shown from
// the control's state, and what the window tells of the user's actions, passed on to the
// control. A control without a windowing system has no peer and just keeps its state.
class TWinControlPeer {
 public:
  virtual ~TWinControlPeer() = default;

  // The window, or nullptr while there is none.
  virtual THandle Handle() const = 0;
  // The form window the window was made in.
  virtual THandle ParentHandle() const = 0;
  // The system's part of the window's parameters (class, styles, the form's window), added to
  // the caption and the place the control gave.
  virtual void CreateParams(TCreateParams& aParams) = 0;
  // Makes the window with aParams, when they name a class and a parent window, and gives it
  // the control's state.
  virtual void CreateWnd(const TCreateParams& aParams) = 0;
  virtual void DestroyWnd() = 0;
  // Moves the existing window to the control's place in the form.
  virtual void PlaceWindow() = 0;
  virtual void Invalidate() = 0;
  // Shows the caption in the window.
  virtual void UpdateText() = 0;
  // Shows whether the control is enabled and visible in the window.
  virtual void UpdateState() = 0;
  // Gives the window the keyboard focus; whether it has it.
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  // A message about the window that its form's window received; true when it was answered.
  virtual bool NotificationMessage(TMessage& aMessage) = 0;
};

// The peer of a check box or a radio button.
class TButtonControlPeer : public TWinControlPeer {
 public:
  // Shows Checked in the window.
  virtual void UpdateCheck() = 0;
};

class TColorButtonPeer : public TWinControlPeer {
 public:
  // Lets the user choose a colour, starting from aColor and offering aCustomColors, which keep
  // what the user made of them; true with the chosen colour in aColor when the user confirmed.
  virtual bool ChooseColor(TColor& aColor, std::array<TColor, 16>& aCustomColors) = 0;
};

class TComboBoxPeer : public TWinControlPeer {
 public:
  // Shows the items, then the selection.
  virtual void UpdateItems() = 0;
  virtual void UpdateSelection() = 0;
};

class TListBoxPeer : public TWinControlPeer {
 public:
  // The first item the window shows.
  virtual int TopIndex() const = 0;
  // Shows the item height and the items, then the selection.
  virtual void UpdateItems() = 0;
  virtual void UpdateSelection() = 0;
};

class TMemoPeer : public TWinControlPeer {
 public:
  // Shows the lines.
  virtual void UpdateLines() = 0;
  virtual void UpdateReadOnly() = 0;
};

class TPageControlPeer : public TWinControlPeer {
 public:
  // The part of the window inside its frame and below its rows of tabs; asked while there is
  // a window.
  virtual TRect DisplayRect() const = 0;
  // Shows the pages' captions as tabs, then the active one.
  virtual void UpdateTabs() = 0;
  virtual void UpdateTabIndex() = 0;
};

class TScrollBoxPeer : public TWinControlPeer {
 public:
  // Shows the range and the position in the window's scroll bar.
  virtual void UpdateScrollBar() = 0;
};

class TTrackBarPeer : public TWinControlPeer {
 public:
  // Shows the range, the steps and the value in the window.
  virtual void UpdateTrack() = 0;
};

// A form's part in the windowing system: its window and what the window tells the form.
class TFormPeer {
 public:
  virtual ~TFormPeer() = default;

  // The colour of a new form: the system's face of dialogs.
  virtual TColor DefaultColor() const = 0;
  // The window, or nullptr while there is none.
  virtual THandle Handle() const = 0;
  // The system's part of the window's parameters (styles, the size of the whole window, the
  // place of a centred form, the owner window), added to the caption, class and bounds the
  // form gave.
  virtual void CreateParams(TCreateParams& aParams) = 0;
  // Makes the window with aParams and takes the client area it came out with; true when it
  // shows at once.
  virtual bool CreateWnd(const TCreateParams& aParams) = 0;
  // Takes the window down; it runs after the form's controls went.
  virtual void DestroyWnd() = 0;
  virtual void UpdateCaption() = 0;
  virtual void Invalidate() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Asks the window to close, as its close box does; false when there is no window.
  virtual bool Close() = 0;
  // Ends the program when the form is its main form; true when it did.
  virtual bool CloseMainForm() = 0;
  // Gives the window the form's bounds, unless they came from the window.
  virtual void PlaceWindow() = 0;
  // The form's handling of a message of its window, and the system's for what it leaves.
  virtual void WndProc(TMessage& aMessage) = 0;
  // The system's handling of a message.
  virtual void DefaultHandler(TMessage& aMessage) = 0;
  // Gives the controls' windows the font for the monitor's resolution, after it changed.
  virtual void UpdateFonts() = 0;

 protected:
  // What the window asks of the form, beyond what the form offers everyone.
  static void FormWndProc(TForm& aForm, TMessage& aMessage);
  static void CloseForm(TForm& aForm);
};

// The windowing system: it makes the peers of the controls and forms and answers what only the
// system knows. Each maker returns the peer for the control given, which keeps it.
class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual std::unique_ptr<TWinControlPeer> WinControl(TWinControl& aControl) const = 0;
  virtual std::unique_ptr<TWinControlPeer> Button(TButton& aButton) const = 0;
  virtual std::unique_ptr<TButtonControlPeer> CheckBox(TCheckBox& aBox) const = 0;
  virtual std::unique_ptr<TColorButtonPeer> ColorButton(TColorButton& aButton) const = 0;
  virtual std::unique_ptr<TComboBoxPeer> ComboBox(TComboBox& aBox) const = 0;
  virtual std::unique_ptr<TWinControlPeer> GroupBox(TGroupBox& aBox) const = 0;
  virtual std::unique_ptr<TWinControlPeer> Image(TImage& aImage) const = 0;
  virtual std::unique_ptr<TWinControlPeer> Label(TLabel& aLabel) const = 0;
  virtual std::unique_ptr<TListBoxPeer> ListBox(TListBox& aBox) const = 0;
  virtual std::unique_ptr<TMemoPeer> Memo(TMemo& aMemo) const = 0;
  virtual std::unique_ptr<TPageControlPeer> PageControl(TPageControl& aControl) const = 0;
  virtual std::unique_ptr<TWinControlPeer> Panel(TPanel& aPanel) const = 0;
  virtual std::unique_ptr<TButtonControlPeer> RadioButton(TRadioButton& aButton) const = 0;
  virtual std::unique_ptr<TScrollBoxPeer> ScrollBox(TScrollBox& aBox) const = 0;
  virtual std::unique_ptr<TWinControlPeer> SpeedButton(TSpeedButton& aButton) const = 0;
  virtual std::unique_ptr<TWinControlPeer> TabSheet(TTabSheet& aSheet) const = 0;
  virtual std::unique_ptr<TTrackBarPeer> TrackBar(TTrackBar& aTrackBar) const = 0;
  virtual std::unique_ptr<TFormPeer> Form(TForm& aForm) const = 0;

  // The control whose window aHandle is, or nullptr.
  virtual TWinControl* FindControl(THandle aHandle) const = 0;
  virtual int ScrollBarWidth() const = 0;
  virtual int ScreenPixelsPerInch() const = 0;
  virtual void MessageBeep() const = 0;
  virtual void ShowMessage(const std::string& aText) const = 0;
};

// The backend of the windowing system the program is built for, or nullptr where there is none.
const TBackend* Backend();

// A maker of the backend: the peer of one kind of control.
template <class TControlType, class TPeerType>
using TPeerMaker = std::unique_ptr<TPeerType> (TBackend::*)(TControlType&) const;

// The peer that aMake of the backend makes for aControl, or nullptr without a backend.
template <class TControlType, class TPeerType>
std::unique_ptr<TPeerType> MakePeer(TPeerMaker<TControlType, TPeerType> aMake,
                                    TControlType& aControl) {
  const TBackend* backend = Backend();
  return backend != nullptr ? (backend->*aMake)(aControl) : nullptr;
}

}  // namespace qm::ui
