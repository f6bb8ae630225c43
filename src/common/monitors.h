// Windows and the monitors that come and go under them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

// A monitor's edges, as bits.
enum MonitorEdge : uint8_t { kLeftEdge = 1, kTopEdge = 2, kRightEdge = 4, kBottomEdge = 8 };

struct MonitorArea {
    PixelBounds monitor;  // the whole monitor, in virtual-screen pixels
    PixelBounds work;     // what the taskbar and docked bars leave of it
    // The edges where a taskbar set to hide waits for the pointer (MonitorEdge bits).
    uint8_t autoHideEdges = 0;
};

// A window as a display change finds it: its bounds, its title band (what the user grabs it
// by), the top row of the frame's hole (none for other windows), and the monitor it stood on
// before the change. Screen pixels.
struct Stranded {
    PixelBounds window;
    PixelBounds titleBand;
    std::optional<int32_t> holeTop;
    std::optional<PixelBounds> wasOn;
};

// After the monitors or their work areas changed: where a window goes back onto a monitor, or
// empty when it stays (or there is no monitor). It comes back when none of it is on any monitor,
// when the monitor it stood on is no longer there (gone, or moved or resized), or when its title
// band is on no monitor, so that it can be grabbed again. The one window left with its band off
// every monitor is the frame whose hole the arrow keys put on a monitor's top row. It goes onto
// the work area of the monitor nearest its title band, its size kept, as far in as it fits.
std::optional<PixelBounds> BackOnAMonitor(const Stranded& w,
                                          const std::vector<MonitorArea>& monitors);

// The settings file keeps the frame's place in twips at the scale of the monitor it was on.
// That monitor is one whose own scale puts the saved top-left corner on it: the primary when it
// does, else the first such in the system's order; empty when none does.
struct ScaledMonitor {
    PixelBounds monitor;
    Scale scale;
    bool primary = false;
};
std::optional<size_t> MonitorOfSavedPlace(TwipPoint topLeft,
                                          const std::vector<ScaledMonitor>& monitors);

}  // namespace vorik
