/*
 * Converts text between UTF-8 and UTF-16 and turns system error codes into readable UTF-8. Both
 * conversions call the API twice, first for the length and then to fill a string of that size.
 */
#include "platform/win32/wide_string.h"

#include <windows.h>

namespace qm::platform::win32 {

std::wstring ToWide(const std::string& aText) {
  // The API treats a length of zero as an error, so empty text is answered here.
  if (aText.empty()) {
    return {};
  }
  // The explicit length keeps embedded nulls and counts no terminator: the two UTF-8 bytes of "é"
  // give a size of 1.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, aText.data(), static_cast<int>(aText.size()), nullptr, 0);
  std::wstring result(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, aText.data(), static_cast<int>(aText.size()), result.data(),
                      size);
  return result;
}

std::string FromWide(const std::wstring& aText) {
  if (aText.empty()) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, aText.data(), static_cast<int>(aText.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, aText.data(), static_cast<int>(aText.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::string SystemErrorMessage(unsigned long aErrorCode) {
  wchar_t* buffer = nullptr;
  // The system allocates the text and stores its address in buffer, hence the cast; LocalFree must
  // release it.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, aErrorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) {
    LocalFree(buffer);
  }
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  if (text.empty()) {
    return "system error " + std::to_string(aErrorCode);
  }
  return FromWide(text);
}

}  // namespace qm::platform::win32
