// Where a window that fills its own monitor's work area goes when it is maximised.
#pragma once

#include <optional>
#include <vector>

#include "common/monitors.h"

namespace vorik {

// What a maximised window fills: the work area, one pixel short on each edge where a taskbar set
// to hide waits, so that the pointer can still reach the edge and bring the taskbar up (a window
// that covers the whole monitor keeps it hidden).
PixelBounds MaximisedArea(const MonitorArea& m);

// The answer to WM_GETMINMAXINFO: that area's size, placed relative to its monitor. The system
// reads both against the primary monitor and adjusts them for the window's own, which is right on
// the primary and on smaller monitors only.
struct MaxPlacement {
    PixelSize size;
    PixelPoint position;
};
MaxPlacement MaximisedPlacement(const MonitorArea& own);

// The bounds a maximised window takes, from those the system proposes: the maximised area of the
// monitor that holds the proposed top-left corner, whatever size the system made of the answer
// above. Empty when that corner is on no monitor.
std::optional<PixelBounds> MaximisedBounds(const PixelBounds& proposed,
                                           const std::vector<MonitorArea>& monitors);

}  // namespace vorik
