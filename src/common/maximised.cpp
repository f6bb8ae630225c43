#include "common/maximised.h"

#include <cstdint>

namespace vorik {

MaxPlacement MaximisedPlacement(const MonitorArea& own) {
    return {{own.work.width, own.work.height},
            {own.work.left - own.monitor.left, own.work.top - own.monitor.top}};
}

std::optional<PixelBounds> MaximisedBounds(const PixelBounds& proposed,
                                           const std::vector<MonitorArea>& monitors) {
    for (const MonitorArea& m : monitors) {
        const PixelBounds& r = m.monitor;
        if (proposed.left >= r.left && int64_t{proposed.left} < int64_t{r.left} + r.width &&
            proposed.top >= r.top && int64_t{proposed.top} < int64_t{r.top} + r.height) {
            return m.work;
        }
    }
    return std::nullopt;
}

}  // namespace vorik
