/*
 * Hands a UTF-8 target to the Windows shell to open as a double click would, and reports whether
 * the shell accepted it.
 */
#include "platform/shell_open.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/wide_string.h"

namespace qm::platform {

bool ShellOpen(const std::string& aTarget) {
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", win32::ToWide(aTarget).c_str(), nullptr,
                                         nullptr, SW_SHOWNORMAL);
  // Values above 32 tell success.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace qm::platform
