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
