/*
 * Keeps a memo's text as a list of lines and matches it with the peer's window in both directions.
 * Changes by code go from the list's OnChange to UpdateText; the user's typing enters through
 * UserEdited, with fUpdating set to stop the echo.
 */
#include "ui/memo.h"

#include "ui/peers.h"

namespace qm::ui {

TMemo::TMemo(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::Memo, *this));
  SetTabStop(true);
  SetBounds(0, 0, 185, 89);
  fLines.OnChange = [this](TStringList&) {
    if (!fUpdating) {
      UpdateText();
    }
  };
}

TMemo::~TMemo() {
  // The handler holds this and must not run while the members are being destroyed.
  fLines.OnChange = nullptr;
}

const std::vector<TPropertyInfo>& TMemo::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(),
      {ObjectProperty<TMemo>("Lines", &TMemo::LinesObject), OtherProperty("ReadOnly"),
       OtherProperty("ScrollBars"), OtherProperty("BorderStyle")});
  return properties;
}

std::string TMemo::Text() const {
  std::string text;
  for (int i = 0; i < fLines.Count(); ++i) {
    // The break goes before every line but the first, so "a" and "b" give "a\r\nb" and an empty
    // list gives an empty string.
    if (i > 0) {
      text += "\r\n";
    }
    text += fLines[i];
  }
  return text;
}

void TMemo::SetReadOnly(bool aReadOnly) {
  fReadOnly = aReadOnly;
  UpdateReadOnly();
}

void TMemo::SetScrollBars(TScrollStyle aScrollBars) {
  if (aScrollBars != fScrollBars) {
    fScrollBars = aScrollBars;
    RecreateWnd();
  }
}

void TMemo::SetBorderStyle(TBorderStyle aStyle) {
  if (aStyle != fBorderStyle) {
    fBorderStyle = aStyle;
    RecreateWnd();
  }
}

void TMemo::UpdateText() {
  if (auto* peer = static_cast<TMemoPeer*>(Peer())) {
    peer->UpdateLines();
  }
}

void TMemo::UpdateReadOnly() {
  if (auto* peer = static_cast<TMemoPeer*>(Peer())) {
    peer->UpdateReadOnly();
  }
}

void TMemo::UserEdited(const std::string& aText) {
  if (fReadOnly) {
    // The window already shows the rejected edit, so the unchanged lines are sent back over it.
    UpdateText();
    return;
  }
  // SetText fires OnChange, which would otherwise write the text back into the window the user is
  // typing in.
  fUpdating = true;
  fLines.SetText(aText);
  fUpdating = false;
}

}  // namespace qm::ui
