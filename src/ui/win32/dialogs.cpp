/*
 * Sounds the system's default beep and shows a modal message box over the calling thread's active
 * window.
 */
#include <windows.h>

#include "platform/win32/wide_string.h"
#include "ui/win32/backend.h"

namespace qm::ui::win32 {

void TWin32Backend::MessageBeep() const {
  ::MessageBeep(0);
}

void TWin32Backend::ShowMessage(const std::string& aText) const {
  MessageBoxW(GetActiveWindow(), platform::win32::ToWide(aText).c_str(), L"Quillmar Mobiles",
              MB_OK);
}

}  // namespace qm::ui::win32
