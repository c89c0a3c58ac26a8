#include "ui/dialogs.h"

#include <windows.h>

#include "platform/win32/wide_string.h"

namespace qm::ui {

void MessageBeep() {
  ::MessageBeep(0);
}

void ShowMessage(const std::string& aText) {
  MessageBoxW(GetActiveWindow(), platform::win32::ToWide(aText).c_str(), L"Quillmar Mobiles",
              MB_OK);
}

}  // namespace qm::ui
