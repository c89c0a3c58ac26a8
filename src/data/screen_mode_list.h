#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/exception.h"
#include "platform/display_settings.h"

namespace qm::data {

enum TScreenModeListOption : unsigned {
  sloIncludeOriginalMode = 1u << 0,
  sloIncludeCompatibleOnly = 1u << 1,
};

// An error the operating system reported.
class EOSError : public Exception {
 public:
  explicit EOSError(const std::string& aMessage) : Exception("EOSError", aMessage) {}
};

// The display modes of the primary display, each with a name for a choice list. It records the
// mode in force when it is made, switches to any entry or back, and switches back to the
// original mode when it goes.
class TScreenModeList {
 public:
  // Raises EOSError when the current mode cannot be read.
  TScreenModeList(platform::TDisplaySettings& aSettings, unsigned aOptions);
  // Switches back to the original mode; a refusal then is not reported.
  ~TScreenModeList();
  TScreenModeList(const TScreenModeList&) = delete;
  TScreenModeList& operator=(const TScreenModeList&) = delete;

  int Count() const { return static_cast<int>(fNames.size()); }
  const std::vector<std::string>& ModeNames() const { return fNames; }

  // Switches to entry aIndex, or to the original mode for -1. An index outside the list raises
  // std::out_of_range before the display is touched; a refused mode raises EOSError.
  void ChangeScreenMode(int aIndex);
  void ChangeToOriginalMode() { ChangeScreenMode(-1); }
  // A copy of entry aIndex's mode; an index outside the list raises std::out_of_range.
  platform::TDisplayMode GetModes(int aIndex) const;

  // The dmFields of a switch: a bit for every field that is not 0.
  static std::uint32_t FieldsFor(const platform::TDisplayMode& aMode);
  // The entry's name: "1920x1080" for compatible modes only, else the full description.
  static std::string NameOf(const platform::TDisplayMode& aMode, bool aCompatibleOnly);

 private:
  platform::TDisplaySettings* fSettings;
  platform::TDisplayMode fOriginalMode;
  std::vector<std::string> fNames;
  std::vector<platform::TDisplayMode> fModes;
};

}  // namespace qm::data
