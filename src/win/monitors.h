// The monitors as they are now, for windows that must stay within reach when they change.
#pragma once

#include <windows.h>

#include <vector>

#include "common/monitors.h"
#include "win/geometry_win.h"

namespace vorik {

// Whether a monitor's area says where a taskbar set to hide waits: that takes a message to the
// taskbar for each edge, so only the maximise paths, which leave that edge free, read it.
enum class TaskbarEdges { Skip, Read };

std::vector<MonitorArea> MonitorAreas(TaskbarEdges edges = TaskbarEdges::Skip);
// The monitor nearest to the window: the one it is on, or was last on.
std::optional<MonitorArea> MonitorAreaOf(HWND window, TaskbarEdges edges = TaskbarEdges::Skip);
// The primary monitor, the one whose top-left corner is 0,0.
std::optional<MonitorArea> PrimaryMonitorArea();
// Each monitor with its own scale.
std::vector<ScaledMonitor> ScaledMonitors();

// The whole monitor the window stands on, or was last on. A window keeps it from one move to the
// next: a display change is reported once it has happened, when that monitor may be gone.
std::optional<PixelBounds> MonitorOf(HWND window);

// After a display or work-area change: moves the window back onto a monitor where BackOnAMonitor
// says so; true when it moved.
bool BringBackOnAMonitor(HWND window, const Stranded& stranded);

}  // namespace vorik
