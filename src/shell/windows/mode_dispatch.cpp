/*
 * Turns the command line into a run mode and a window handle. The mode depends only on the first
 * letter of the first parameter, after one leading "-" or "/" is dropped and case is levelled, so
 * "/s" and "Saver" both start the saver.
 */
#include "shell/windows/mode_dispatch.h"

#include "base/strings.h"

namespace qm::shell {

std::string ModeParameter(const std::string& aFirstParameter) {
  std::string mode = UpperCase(aFirstParameter);
  if (!mode.empty() && (mode.front() == '-' || mode.front() == '/')) {
    mode.erase(0, 1);
  }
  return mode;
}

TRunMode DispatchMode(const std::vector<std::string>& aParameters) {
  if (aParameters.empty()) {
    return TRunMode::rmOptions;
  }
  const std::string mode = ModeParameter(aParameters.front());
  if (mode.empty()) {
    return TRunMode::rmOptions;
  }
  switch (mode.front()) {
    case 'A':
      return TRunMode::rmChangePassword;
    case 'L':
      return TRunMode::rmNone;
    case 'P':
      return TRunMode::rmPreview;
    case 'S':
      return TRunMode::rmSaver;
    default:
      return TRunMode::rmOptions;
  }
}

std::optional<std::int64_t> PreviewHostHandle(const std::vector<std::string>& aParameters) {
  // A separate second parameter wins over a colon form, and a bad number there raises
  // EConvertError to the caller. In the single form, "/p:1234" gives 1234 and bad text gives no
  // handle.
  if (aParameters.size() >= 2) {
    return StrToInt64(aParameters[1]);
  }
  if (aParameters.size() == 1) {
    const std::string& first = aParameters.front();
    const auto colon = first.find(':');
    if (colon != std::string::npos) {
      try {
        return StrToInt64(first.substr(colon + 1));
      } catch (const EConvertError&) {
        return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> OptionsOwnerHandle(const std::vector<std::string>& aParameters) {
  try {
    return PreviewHostHandle(aParameters);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace qm::shell
