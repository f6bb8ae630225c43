// The monitors as they are now, for windows that must stay within reach when they change.
#pragma once

#include <windows.h>

#include <vector>

#include "common/monitors.h"

namespace vorik {

// A window rectangle as left, top, width and height.
PixelBounds BoundsOf(const RECT& r);

std::vector<MonitorArea> MonitorAreas();
// The monitor nearest to the window: the one it is on, or was last on.
std::optional<MonitorArea> MonitorAreaOf(HWND window);
// The primary monitor, the one whose top-left corner is 0,0.
std::optional<MonitorArea> PrimaryMonitorArea();
// Each monitor with its own scale.
std::vector<ScaledMonitor> ScaledMonitors();

// Moves a window whose title band (screen pixels) lies on no monitor any more onto the nearest
// one, its size kept; true when it moved.
bool BringBackOnAMonitor(HWND window, const PixelBounds& titleBand);

}  // namespace vorik
