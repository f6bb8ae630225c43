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

// A window whose title band (what the user grabs it by, in screen pixels) lies on no monitor
// any more goes onto the work area of the nearest one, its size kept, as far in as it fits;
// empty when it can still be reached where it is, or when there is no monitor.
std::optional<PixelBounds> BackOnAMonitor(const PixelBounds& window, const PixelBounds& titleBand,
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
