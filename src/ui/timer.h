#pragma once

#include <cstdint>
#include <functional>

#include "ui/component.h"

namespace qm::ui {

// Fires OnTimer every Interval milliseconds while it is enabled, from the message loop. A
// timer is made disabled.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* aOwner = nullptr) : TComponent(aOwner) {}
  ~TTimer() override;

  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool aEnabled);
  unsigned Interval() const { return fInterval; }
  void SetInterval(unsigned aInterval);

  std::function<void(TTimer& aSender)> OnTimer;

  // Runs OnTimer (the system's timer calls it).
  void Timer();

 private:
  void Update();

  bool fEnabled = false;
  unsigned fInterval = 1000;
  std::uintptr_t fId = 0;
};

}  // namespace qm::ui
