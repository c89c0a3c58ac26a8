/*
 * Declares the Win32 side of TBackend, through which controls reach the system. A control's
 * constructor names one of these factories to MakePeer and passes itself, as TRadioButton does;
 * the unique_ptr returned hands over ownership of the peer. The free functions serve the
 * application's key handling, which needs the form behind a window and the modifier keys.
 */
#pragma once

#include "ui/form.h"
#include "ui/peers.h"

namespace qm::ui::win32 {

// The Win32 backend. Each control's file makes that control's peer.
class TWin32Backend final : public TBackend {
 public:
  std::unique_ptr<TWinControlPeer> WinControl(TWinControl& aControl) const override;
  std::unique_ptr<TWinControlPeer> Button(TButton& aButton) const override;
  // The system turns the tick over before it reports the click, so the peer copies the window's
  // state into the control.
  std::unique_ptr<TButtonControlPeer> CheckBox(TCheckBox& aBox) const override;
  std::unique_ptr<TColorButtonPeer> ColorButton(TColorButton& aButton) const override;
  std::unique_ptr<TComboBoxPeer> ComboBox(TComboBox& aBox) const override;
  std::unique_ptr<TWinControlPeer> GroupBox(TGroupBox& aBox) const override;
  std::unique_ptr<TWinControlPeer> Image(TImage& aImage) const override;
  std::unique_ptr<TWinControlPeer> Label(TLabel& aLabel) const override;
  std::unique_ptr<TListBoxPeer> ListBox(TListBox& aBox) const override;
  std::unique_ptr<TMemoPeer> Memo(TMemo& aMemo) const override;
  std::unique_ptr<TPageControlPeer> PageControl(TPageControl& aControl) const override;
  std::unique_ptr<TWinControlPeer> Panel(TPanel& aPanel) const override;
  // Uses the same peer class as CheckBox, but the window does not check itself: a click calls
  // SetChecked(true), and the control unchecks its siblings.
  std::unique_ptr<TButtonControlPeer> RadioButton(TRadioButton& aButton) const override;
  std::unique_ptr<TScrollBoxPeer> ScrollBox(TScrollBox& aBox) const override;
  std::unique_ptr<TWinControlPeer> SpeedButton(TSpeedButton& aButton) const override;
  std::unique_ptr<TWinControlPeer> TabSheet(TTabSheet& aSheet) const override;
  std::unique_ptr<TTrackBarPeer> TrackBar(TTrackBar& aTrackBar) const override;
  std::unique_ptr<TFormPeer> Form(TForm& aForm) const override;

  TWinControl* FindControl(THandle aHandle) const override;
  int ScrollBarWidth() const override;
  int ScreenPixelsPerInch() const override;
  void MessageBeep() const override;
  void ShowMessage(const std::string& aText) const override;
};

// The form whose window aHandle is, or nullptr.
TForm* FormOfWindow(THandle aHandle);

// Shift and Ctrl as they are held now, as a key event's shift state.
TShiftState KeyShiftState();

}  // namespace qm::ui::win32
