// The monitors as they are now, for windows that must stay within reach when they change.
#pragma once

#include <windows.h>

#include <vector>

#include "common/monitors.h"

namespace vorik {

std::vector<MonitorArea> MonitorAreas();
// Each monitor with its own scale.
std::vector<ScaledMonitor> ScaledMonitors();

// Moves a window whose title band (screen pixels) lies on no monitor any more onto the nearest
// one, its size kept; true when it moved.
bool BringBackOnAMonitor(HWND window, const PixelBounds& titleBand);

}  // namespace vorik
