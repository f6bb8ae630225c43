/*
 * Reads the monitors from the system and turns them into the program's monitor areas and scaled
 * monitors, and moves stranded windows back onto one. MonitorInfos walks every monitor through
 * AddMonitor into a list of MONITORINFO, and AreaOf converts each into a MonitorArea: whole
 * bounds, work bounds and, only when asked with TaskbarEdges::Read, the edges where an auto-hide
 * taskbar waits. Lookups for one window or the primary monitor go through MonitorFromWindow or
 * MonitorFromPoint and then the same AreaOf.
 */
#include "win/monitors.h"

#include <shellapi.h>

#include "win/dpi.h"
#include "win/system_edge.h"

namespace vorik {

namespace {

// A monitor whose information cannot be read gives nullopt, so callers leave it out.
std::optional<MONITORINFO> InfoOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return std::nullopt;
    return info;
}

// The edges of the monitor where a taskbar set to hide waits (ABM_GETAUTOHIDEBAREX).
uint8_t AutoHideEdgesOf(const RECT& monitor) {
    constexpr struct {
        UINT edge;
        uint8_t bit;
    } kEdges[] = {{ABE_LEFT, kLeftEdge},
                  {ABE_TOP, kTopEdge},
                  {ABE_RIGHT, kRightEdge},
                  {ABE_BOTTOM, kBottomEdge}};
    // Each edge costs one SHAppBarMessage call, and a nonzero answer sets that edge's bit: a
    // taskbar hiding at the bottom alone gives kBottomEdge.
    uint8_t edges = 0;
    for (const auto& e : kEdges) {
        APPBARDATA bar{};
        bar.cbSize = sizeof(bar);
        bar.uEdge = e.edge;
        bar.rc = monitor;
        if (SHAppBarMessage(ABM_GETAUTOHIDEBAREX, &bar)) edges |= e.bit;
    }
    return edges;
}

MonitorArea AreaOf(const MONITORINFO& info, TaskbarEdges edges) {
    return {BoundsOf(info.rcMonitor), BoundsOf(info.rcWork),
            edges == TaskbarEdges::Read ? AutoHideEdgesOf(info.rcMonitor) : uint8_t{0}};
}

// Defaults to Skip, so MonitorOf and PrimaryMonitorArea never send the taskbar messages.
std::optional<MonitorArea> AreaOf(HMONITOR monitor, TaskbarEdges edges = TaskbarEdges::Skip) {
    const std::optional<MONITORINFO> info = InfoOf(monitor);
    if (!info) return std::nullopt;
    return AreaOf(*info, edges);
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) noexcept {
    // Out of memory for the list: the walk stops with the monitors listed so far.
    return AtSystemEdge(
        [&]() -> BOOL {
            // A monitor that cannot be read is skipped while the walk goes on.
            if (const std::optional<MONITORINFO> info = InfoOf(monitor)) {
                reinterpret_cast<std::vector<MONITORINFO>*>(list)->push_back(*info);
            }
            return TRUE;
        },
        [] { return BOOL{FALSE}; });
}

// Every monitor, in the system's order.
std::vector<MONITORINFO> MonitorInfos() {
    std::vector<MONITORINFO> infos;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&infos));
    return infos;
}

}  // namespace

std::vector<MonitorArea> MonitorAreas(TaskbarEdges edges) {
    std::vector<MonitorArea> areas;
    for (const MONITORINFO& info : MonitorInfos())
        areas.push_back(AreaOf(info, edges));
    return areas;
}

std::optional<MonitorArea> MonitorAreaOf(HWND window, TaskbarEdges edges) {
    return AreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), edges);
}

std::optional<PixelBounds> MonitorOf(HWND window) {
    const std::optional<MonitorArea> area = MonitorAreaOf(window);
    if (!area) return std::nullopt;
    return area->monitor;
}

std::optional<MonitorArea> PrimaryMonitorArea() {
    return AreaOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

std::vector<ScaledMonitor> ScaledMonitors() {
    std::vector<ScaledMonitor> scaled;
    for (const MONITORINFO& info : MonitorInfos()) {
        const PixelBounds m = BoundsOf(info.rcMonitor);
        // The scale is taken at the monitor's middle: left 1920 and width 2560 give x = 1920 +
        // 1280 = 3200.
        scaled.push_back({m, ScaleOfMonitorAt(POINT{m.left + m.width / 2, m.top + m.height / 2}),
                          (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return scaled;
}

bool BringBackOnAMonitor(HWND window, const Stranded& stranded) {
    const std::optional<PixelBounds> to = BackOnAMonitor(stranded, MonitorAreas());
    if (!to) return false;
    // Only the position changes; the size, the z-order and the activation stay as they are.
    return SetWindowPos(window, nullptr, to->left, to->top, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace vorik
