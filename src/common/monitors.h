// Windows and the monitors that come and go under them.
#pragma once

#include <optional>
#include <vector>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

struct MonitorArea {
    PixelBounds monitor;  // the whole monitor, in virtual-screen pixels
    PixelBounds work;     // what the taskbar and docked bars leave of it
};

// After the monitors or their work areas changed: where a window goes back onto a monitor, or
// empty when it stays (or there is no monitor). It comes back only when none of it is on any
// monitor, or when wasOn, the monitor it stood on before the change, is no longer there (gone, or
// moved or resized). It then goes onto the work area of the monitor nearest its title band (what
// the user grabs it by), its size kept, as far in as it fits. Screen pixels.
std::optional<PixelBounds> BackOnAMonitor(const PixelBounds& window, const PixelBounds& titleBand,
                                          const std::optional<PixelBounds>& wasOn,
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
