/*
 * Runs TTimer objects on system timers that belong to no window, so ticks arrive only while the
 * thread handles messages. A map leads from the system's number to the object, and Update alone
 * adds and removes its entries.
 */
#include "ui/timer.h"

#include <windows.h>

#include <map>

#include "ui/application.h"

namespace qm::ui {

namespace {

// The running timers by the system's timer number.
std::map<UINT_PTR, TTimer*>& Timers() {
  static std::map<UINT_PTR, TTimer*> timers;
  return timers;
}

void CALLBACK TimerProc(HWND, UINT, UINT_PTR aId, DWORD) {
  const auto found = Timers().find(aId);
  // A tick already waiting in the queue can still arrive after KillTimer; its number is no longer
  // in the map.
  if (found == Timers().end()) {
    return;
  }
  try {
    found->second->Timer();
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
}

}  // namespace

TTimer::~TTimer() {
  // Cleared first, so that Update only stops the timer and does not start it again.
  fEnabled = false;
  Update();
}

void TTimer::SetEnabled(bool aEnabled) {
  if (aEnabled != fEnabled) {
    fEnabled = aEnabled;
    Update();
  }
}

void TTimer::SetInterval(unsigned aInterval) {
  if (aInterval != fInterval) {
    fInterval = aInterval;
    Update();
  }
}

void TTimer::Timer() {
  if (fEnabled && OnTimer) {
    OnTimer(*this);
  }
}

void TTimer::Update() {
  if (fId != 0) {
    KillTimer(nullptr, fId);
    Timers().erase(fId);
    fId = 0;
  }
  if (fEnabled && fInterval > 0) {
    // Without a window the system ignores the 0 and chooses the number itself. A changed interval
    // starts its wait from the beginning.
    fId = SetTimer(nullptr, 0, fInterval, TimerProc);
    if (fId != 0) {
      Timers()[fId] = this;
    }
  }
}

}  // namespace qm::ui
