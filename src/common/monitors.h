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
    // The edges where a taskbar set to hide waits for the pointer (MonitorEdge bits); none
    // unless the one who read the area asked for them.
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

// A monitor with its own scale; primary: the one the system calls so (its top-left corner 0,0).
struct ScaledMonitor {
    PixelBounds monitor;
    Scale scale;
    bool primary = false;
};

// The monitor a window with these outer bounds stands on, as the system decides it: the one it
// overlaps most, else the nearest. Empty only without monitors.
std::optional<size_t> MonitorOfBounds(const PixelBounds& window,
                                      const std::vector<PixelBounds>& monitors);
// The monitors' rectangles alone.
std::vector<PixelBounds> MonitorRects(const std::vector<ScaledMonitor>& monitors);
// True when some pixel of the rectangle is on a monitor.
bool OnAMonitor(const PixelBounds& r, const std::vector<PixelBounds>& monitors);
// True when every pixel of the rectangle is on one monitor or another.
bool WhollyOnMonitors(const PixelBounds& r, const std::vector<PixelBounds>& monitors);

// The settings file keeps the frame's outer bounds in twips at one scale for the whole desk, the
// primary monitor's: one reading of the numbers, whichever monitor the frame was on. Its own
// monitor's scale then follows from its bounds, as the system gives it.
Scale DeskScale(const std::vector<ScaledMonitor>& monitors);
Box SavedFrameBounds(const PixelBounds& normal, const std::vector<ScaledMonitor>& monitors);

// Where the frame starts from saved bounds, and the scale it is made at (its monitor's). A frame
// that would be on no monitor starts at the primary's top-left corner, its size kept.
struct StartPlace {
    PixelBounds bounds;
    Scale scale;
    bool moved = false;  // it was on no monitor
};
StartPlace StartPlaceOf(const Box& saved, const std::vector<ScaledMonitor>& monitors);

}  // namespace vorik
