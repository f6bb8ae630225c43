#include "win/monitors.h"

#include "win/dpi.h"
#include "win/system_edge.h"

namespace vorik {

PixelBounds BoundsOf(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

namespace {

std::optional<MonitorArea> AreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return std::nullopt;
    return MonitorArea{BoundsOf(info.rcMonitor), BoundsOf(info.rcWork)};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) noexcept {
    // Out of memory for the list: the walk stops with the monitors listed so far.
    return AtSystemEdge(
        [&]() -> BOOL {
            if (const std::optional<MonitorArea> area = AreaOf(monitor)) {
                reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(*area);
            }
            return TRUE;
        },
        [] { return BOOL{FALSE}; });
}

}  // namespace

std::vector<MonitorArea> MonitorAreas() {
    std::vector<MonitorArea> areas;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

std::optional<MonitorArea> MonitorAreaOf(HWND window) {
    return AreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

std::optional<MonitorArea> PrimaryMonitorArea() {
    return AreaOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

std::vector<ScaledMonitor> ScaledMonitors() {
    std::vector<ScaledMonitor> scaled;
    for (const MonitorArea& area : MonitorAreas()) {
        const PixelBounds& m = area.monitor;
        scaled.push_back({m, ScaleOfMonitorAt(POINT{m.left + m.width / 2, m.top + m.height / 2})});
    }
    return scaled;
}

bool BringBackOnAMonitor(HWND window, const PixelBounds& titleBand) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return false;
    const std::optional<PixelBounds> to = BackOnAMonitor(BoundsOf(r), titleBand, MonitorAreas());
    if (!to) return false;
    return SetWindowPos(window, nullptr, to->left, to->top, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace vorik
