#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::shell {

// What the module does for a command line.
enum class TRunMode { rmOptions, rmChangePassword, rmNone, rmPreview, rmSaver };

// The first parameter, upper-cased, with one leading "-" or "/" removed.
std::string ModeParameter(const std::string& aFirstParameter);

// The mode of a command line (the parameters after the program's name): only the first
// character of the mode parameter counts; no parameter, an empty one and any other character
// give the options.
TRunMode DispatchMode(const std::vector<std::string>& aParameters);

// The window handle of the preview's host: the second parameter ("/p 1234"), or, when there
// is none, the number behind a colon in the first ("/p:1234"). nullopt without either; a
// second parameter that is not a decimal integer raises EConvertError.
std::optional<std::int64_t> PreviewHostHandle(const std::vector<std::string>& aParameters);

// The window that owns the options window: the number behind a colon in the first parameter
// ("/c:1234", as the screensaver host passes it) or the second parameter; nullopt without
// either, and for one that is no decimal integer (the options then open as without).
std::optional<std::int64_t> OptionsOwnerHandle(const std::vector<std::string>& aParameters);

}  // namespace qm::shell
