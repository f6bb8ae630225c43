#include "common/maximised.h"

namespace vorik {

PixelBounds MaximisedArea(const MonitorArea& m) {
    PixelBounds a = m.work;
    const PixelBounds& r = m.monitor;
    // Only where the work area reaches that edge: a visible bar there already leaves room.
    if ((m.autoHideEdges & kLeftEdge) && a.left == r.left) ++a.left, --a.width;
    if ((m.autoHideEdges & kTopEdge) && a.top == r.top) ++a.top, --a.height;
    if ((m.autoHideEdges & kRightEdge) && a.left + a.width == r.left + r.width) --a.width;
    if ((m.autoHideEdges & kBottomEdge) && a.top + a.height == r.top + r.height) --a.height;
    return a;
}

MaxPlacement MaximisedPlacement(const MonitorArea& own) {
    const PixelBounds a = MaximisedArea(own);
    return {{a.width, a.height}, {a.left - own.monitor.left, a.top - own.monitor.top}};
}

std::optional<PixelBounds> MaximisedBounds(const PixelBounds& proposed,
                                           const std::vector<MonitorArea>& monitors) {
    for (const MonitorArea& m : monitors) {
        if (m.monitor.Contains(proposed.left, proposed.top)) return MaximisedArea(m);
    }
    return std::nullopt;
}

}  // namespace vorik
