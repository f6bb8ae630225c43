#include "frame/normal_place.h"

#include <utility>

namespace vorik {

namespace {

// How far the work area's corner is from the monitor's: a taskbar's thickness on the left and
// at the top, else nothing.
PixelPoint WorkspaceOffset(const MonitorArea& m) {
    return {m.work.left - m.monitor.left, m.work.top - m.monitor.top};
}

}  // namespace

PixelBounds ScreenFromWorkspace(const PixelBounds& r, const MonitorArea& windowMonitor) {
    const PixelPoint d = WorkspaceOffset(windowMonitor);
    return {r.left + d.x, r.top + d.y, r.width, r.height};
}

PixelBounds WorkspaceFromScreen(const PixelBounds& r, const MonitorArea& windowMonitor) {
    const PixelPoint d = WorkspaceOffset(windowMonitor);
    return {r.left - d.x, r.top - d.y, r.width, r.height};
}

PixelBounds NormalPlace::Get() const {
    if (window_.State() == WindowState::Normal) return window_.OuterBounds();
    if (pending_) return *pending_;
    const std::optional<PixelBounds> r = placement_.PlacementRect();
    if (!r) return window_.OuterBounds();
    const std::optional<MonitorArea> m = placement_.WindowMonitor();
    return m ? ScreenFromWorkspace(*r, *m) : *r;
}

void NormalPlace::Set(const PixelBounds& bounds) {
    if (window_.State() == WindowState::Normal) return;
    pending_ = bounds;
}

std::optional<PixelBounds> NormalPlace::WritePending() {
    if (!pending_) return std::nullopt;
    const PixelBounds b = *std::exchange(pending_, std::nullopt);
    // Restored some way that did not pass here first: the window takes the bounds itself.
    if (window_.State() == WindowState::Normal) return b;
    const std::optional<MonitorArea> m = placement_.WindowMonitor();
    placement_.SetPlacementRect(m ? WorkspaceFromScreen(b, *m) : b);
    return std::nullopt;
}

}  // namespace vorik
