/*
 * Collects the desktop's bounds and its monitors: ReadDesktop passes the address of its local
 * TDesktop through EnumDisplayMonitors to AddMonitor, which appends to it before that call
 * returns.
 */
#include <windows.h>

#include "platform/monitors.h"

namespace qm::platform {

namespace {

BOOL CALLBACK AddMonitor(HMONITOR aMonitor, HDC, LPRECT, LPARAM aDesktop) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(aMonitor, &info)) {
    TMonitor monitor;
    // Edges become a position and a size: left -1920 and right 0 give a monitor 1920 wide at
    // -1920.
    monitor.Bounds = {static_cast<int>(info.rcMonitor.left), static_cast<int>(info.rcMonitor.top),
                      static_cast<int>(info.rcMonitor.right - info.rcMonitor.left),
                      static_cast<int>(info.rcMonitor.bottom - info.rcMonitor.top)};
    monitor.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    reinterpret_cast<TDesktop*>(aDesktop)->Monitors.push_back(monitor);
  }
  // TRUE keeps the enumeration going, even past a monitor that could not be read.
  return TRUE;
}

}  // namespace

TDesktop ReadDesktop() {
  TDesktop desktop;
  desktop.Bounds = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&desktop));
  return desktop;
}

}  // namespace qm::platform
