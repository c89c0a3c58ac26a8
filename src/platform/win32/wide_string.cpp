/*
 * Converts text between UTF-8 and UTF-16 and turns system error codes into readable messages. Both
 * conversions call Windows twice, first for the length and then to fill a string of that size. An
 * error text is fetched as UTF-16, trimmed, converted to UTF-8 and only then scanned for its
 * insert places.
 */
#include "platform/win32/wide_string.h"

#include <windows.h>

namespace qm::platform::win32 {

std::wstring ToWide(const std::string& aText) {
  if (aText.empty()) {
    return {};
  }
  // The length is passed explicitly, so the size counts no terminating null and the string needs
  // no trimming.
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

std::string SystemErrorMessage(unsigned long aErrorCode, const std::string& aSubject) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, aErrorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  // FormatMessageW allocated this buffer; the text is already copied out of it.
  if (buffer != nullptr) {
    LocalFree(buffer);
  }
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  if (text.empty()) {
    return "system error " + std::to_string(aErrorCode);
  }
  // The inserts were ignored, so the text holds them as written: %1 ... %99.
  std::string result;
  const std::string message = FromWide(text);
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '%' && i + 1 < message.size() && message[i + 1] >= '1' &&
        message[i + 1] <= '9') {
      // A digit after "%1" makes it another insert: with the subject a.txt, "%1" becomes "a.txt"
      // in quotes, while "%12" vanishes whole.
      const bool first = message[i + 1] == '1' &&
                         (i + 2 >= message.size() || message[i + 2] < '0' || message[i + 2] > '9');
      ++i;
      // Stops on the last digit, which the outer loop's increment then steps past.
      while (i + 1 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '9') {
        ++i;
      }
      if (first) {
        result += aSubject.empty() ? std::string("the file") : "\"" + aSubject + "\"";
      }
      continue;
    }
    result += message[i];
  }
  return result;
}

}  // namespace qm::platform::win32
