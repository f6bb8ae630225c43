#include "common/maximised.h"

namespace vorik {

MaxPlacement MaximisedPlacement(const MonitorArea& own) {
    return {{own.work.width, own.work.height},
            {own.work.left - own.monitor.left, own.work.top - own.monitor.top}};
}

std::optional<PixelBounds> MaximisedBounds(const PixelBounds& proposed,
                                           const std::vector<MonitorArea>& monitors) {
    for (const MonitorArea& m : monitors) {
        if (m.monitor.Contains(proposed.left, proposed.top)) return m.work;
    }
    return std::nullopt;
}

}  // namespace vorik
