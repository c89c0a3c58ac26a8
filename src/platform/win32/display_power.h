#pragma once

#include <memory>

namespace qm::platform::win32 {

// Whether the display is switched on, as the system tells its programs (the power setting
// GUID_CONSOLE_DISPLAY_STATE, sent as WM_POWERBROADCAST with PBT_POWERSETTINGCHANGE): a hidden
// top-level window of its own hears it. The display counts as on until the system says
// otherwise; a dimmed display is on.
class TDisplayPowerWatch {
 public:
  TDisplayPowerWatch();
  ~TDisplayPowerWatch();
  TDisplayPowerWatch(const TDisplayPowerWatch&) = delete;
  TDisplayPowerWatch& operator=(const TDisplayPowerWatch&) = delete;

  bool DisplayOn() const;

 private:
  struct TState;
  std::unique_ptr<TState> fState;
};

}  // namespace qm::platform::win32
