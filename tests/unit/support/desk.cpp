/*
 * A model of a desk of monitors for the unit tests. Each DeskMonitor works out its work area and
 * auto-hide edge from its optional taskbar. Desk answers monitor lookups, maximised rectangles and
 * workspace conversions by index into `monitors_`, so `Unplug` moves every later monitor down one
 * index. The named desk lists build the fixtures that placement tests iterate over.
 */
#include "unit/support/desk.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vorik::testing {

// With no taskbar, or one set to hide, the work area is the whole rectangle. Otherwise it shrinks
// by the bar's thickness on the bar's side: 1920x1080 at 0,0 with a 62-pixel left bar gives left
// 62, width 1858.
PixelBounds DeskMonitor::Work() const {
    if (!taskbar || taskbar->autoHide) return rect;
    PixelBounds w = rect;
    const int32_t t = taskbar->thickness;
    switch (taskbar->side) {
        case TaskbarSide::Bottom: w.height -= t; break;
        // Top and Left bars move the corner as well as shrinking the size; Bottom and Right bars
        // only pull in the far edge.
        case TaskbarSide::Top: w.top += t, w.height -= t; break;
        case TaskbarSide::Left: w.left += t, w.width -= t; break;
        case TaskbarSide::Right: w.width -= t; break;
    }
    return w;
}

// `work` comes from Work(), which for a hidden bar is the full rectangle, so only `autoHideEdges`
// tells a hidden bar apart from no bar.
MonitorArea DeskMonitor::Area() const {
    MonitorArea a{rect, Work()};
    if (taskbar && taskbar->autoHide) {
        switch (taskbar->side) {
            case TaskbarSide::Bottom: a.autoHideEdges = kBottomEdge; break;
            case TaskbarSide::Top: a.autoHideEdges = kTopEdge; break;
            case TaskbarSide::Left: a.autoHideEdges = kLeftEdge; break;
            case TaskbarSide::Right: a.autoHideEdges = kRightEdge; break;
        }
    }
    return a;
}

// Widened to 64 bits so that left plus width cannot overflow 32 bits and the product of two spans
// fits.
int64_t IntersectionArea(const PixelBounds& a, const PixelBounds& b) {
    const int64_t left = std::max<int64_t>(a.left, b.left);
    const int64_t top = std::max<int64_t>(a.top, b.top);
    const int64_t right = std::min<int64_t>(int64_t{a.left} + a.width, int64_t{b.left} + b.width);
    const int64_t bottom = std::min<int64_t>(int64_t{a.top} + a.height, int64_t{b.top} + b.height);
    // Rectangles that only share an edge give 0, such as one ending at x 1920 and another starting
    // there.
    if (right <= left || bottom <= top) return 0;
    return (right - left) * (bottom - top);
}

// The first monitor flagged primary; index 0 if none is flagged, and also for an empty desk, where
// the `.at(Primary())` callers then throw out_of_range.
size_t Desk::Primary() const {
    for (size_t i = 0; i < monitors_.size(); ++i) {
        if (monitors_[i].primary) return i;
    }
    return 0;
}

// Only a strictly larger area replaces the best, so ties go to the lower index. A rectangle that
// meets no monitor, or has no area, gives empty.
std::optional<size_t> Desk::MonitorFromRectOrNull(const PixelBounds& r) const {
    std::optional<size_t> best;
    int64_t bestArea = 0;
    for (size_t i = 0; i < monitors_.size(); ++i) {
        const int64_t area = IntersectionArea(r, monitors_[i].rect);
        if (area > bestArea) best = i, bestArea = area;
    }
    return best;
}

std::optional<size_t> Desk::MonitorFromRect(const PixelBounds& r) const {
    if (std::optional<size_t> on = MonitorFromRectOrNull(r)) return on;
    // Nearest: the smallest distance between the two rectangles.
    std::optional<size_t> best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < monitors_.size(); ++i) {
        const PixelBounds& m = monitors_[i].rect;
        // The gap is 0 when the spans overlap on that axis, else the distance between the nearest
        // edges. For r at left 5000, width 10, and a monitor at 1920 with width 2560, ending at
        // 4480, the gap is 5000 - 4480 = 520.
        auto gap = [](int64_t aLow, int64_t aLength, int64_t bLow, int64_t bLength) {
            return std::max<int64_t>({0, bLow - (aLow + aLength), aLow - (bLow + bLength)});
        };
        const int64_t dx = gap(r.left, r.width, m.left, m.width);
        const int64_t dy = gap(r.top, r.height, m.top, m.height);
        // Squared distances compare the same as distances, so no square root is needed; a strict
        // less-than keeps the earlier monitor on a tie.
        if (dx * dx + dy * dy < bestDistance) best = i, bestDistance = dx * dx + dy * dy;
    }
    return best;
}

std::vector<MonitorArea> Desk::Areas() const {
    std::vector<MonitorArea> areas;
    for (const DeskMonitor& m : monitors_)
        areas.push_back(m.Area());
    return areas;
}

std::vector<ScaledMonitor> Desk::Scaled() const {
    std::vector<ScaledMonitor> scaled;
    for (const DeskMonitor& m : monitors_)
        scaled.push_back({m.rect, m.GetScale(), m.primary});
    return scaled;
}

std::vector<PixelBounds> Desk::Rects() const {
    std::vector<PixelBounds> rects;
    for (const DeskMonitor& m : monitors_)
        rects.push_back(m.rect);
    return rects;
}

// `.at` throws on a desk with no monitors.
Desk::MaxInfo Desk::DefaultMaxInfo() const {
    // A window without a border: the primary monitor's size at its top-left corner.
    const PixelBounds& p = monitors_.at(Primary()).rect;
    return {{p.width, p.height}, {0, 0}};
}

// The size grows only when both of its dimensions reach the primary's size. With a 1920x1080
// primary at 0,0 and the answer 1920x1080 at 0,0, on a 2560x1440 monitor at 1920,0 this gives
// 2560x1440 at 1920,0.
PixelBounds Desk::MaximisedRect(const MaxInfo& answered, size_t on) const {
    const PixelBounds& p = monitors_.at(Primary()).rect;
    const PixelBounds& m = monitors_.at(on).rect;
    PixelPoint size = answered.maxSize;
    if (size.x >= p.width && size.y >= p.height) {
        size.x += m.width - p.width;
        size.y += m.height - p.height;
    }
    // The place is read against the primary monitor's corner and moved to this one's.
    return {m.left + (answered.maxPosition.x - p.left), m.top + (answered.maxPosition.y - p.top),
            size.x, size.y};
}

// Subtracts the monitor's work offset. With a 62-pixel left bar, screen left 100 becomes workspace
// left 38; FromWorkspace adds the offset back, so the two undo each other.
PixelBounds Desk::ToWorkspace(const PixelBounds& screen, size_t on) const {
    const PixelPoint d = WorkOffset(on);
    return {screen.left - d.x, screen.top - d.y, screen.width, screen.height};
}

PixelBounds Desk::FromWorkspace(const PixelBounds& workspace, size_t on) const {
    const PixelPoint d = WorkOffset(on);
    return {workspace.left + d.x, workspace.top + d.y, workspace.width, workspace.height};
}

// Nonzero only for a visible bar on the Top or Left side, since Work() moves the corner only
// there.
PixelPoint Desk::WorkOffset(size_t on) const {
    const DeskMonitor& m = monitors_.at(on);
    const PixelBounds work = m.Work();
    return {work.left - m.rect.left, work.top - m.rect.top};
}

// Thickness is rescaled from the old DPI to the new one, rounding half up: 40 at 96 to 144 gives
// (5760 + 48) / 96 = 60. It must run before `m.dpi` is overwritten, because it divides by the old
// value.
void Desk::SetDpi(size_t i, int dpi) {
    DeskMonitor& m = monitors_.at(i);
    if (m.taskbar) {
        m.taskbar->thickness =
            static_cast<int32_t>((int64_t{m.taskbar->thickness} * dpi + m.dpi / 2) / m.dpi);
    }
    m.dpi = dpi;
}

void Desk::Unplug(size_t i) {
    // Every monitor after `i` moves down one index, so indices kept from before the call may name
    // a different monitor.
    monitors_.erase(monitors_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Desk::SetTaskbar(size_t i, std::optional<Taskbar> taskbar) {
    monitors_.at(i).taskbar = taskbar;
}

namespace {

// A 1920x1080 panel at 144 DPI with the default taskbar, which is 40 pixels at the bottom.
DeskMonitor Laptop(int32_t left, int32_t top, bool primary) {
    return {{left, top, 1920, 1080}, 144, primary, Taskbar{}};
}
// A 2560x1440 panel at 96 DPI that carries the default taskbar only when it is the primary.
DeskMonitor External(int32_t left, int32_t top, bool primary) {
    return {
        {left, top, 2560, 1440}, 96, primary, primary ? std::optional(Taskbar{}) : std::nullopt};
}

}  // namespace

std::vector<NamedDesk> MixedDesks() {
    return {
        // The commonest desk: a laptop panel at 150 % and a larger monitor at 100 %.
        {"laptop 150% primary, 2560x1440 100% right",
         Desk({Laptop(0, 0, true), External(1920, 0, false)})},
        {"laptop 150% primary, 2560x1440 100% left",
         Desk({Laptop(0, 0, true), External(-2560, -200, false)})},
        {"laptop 150% primary, 2560x1440 100% above",
         Desk({Laptop(0, 0, true), External(-320, -1440, false)})},
        {"2560x1440 100% primary, laptop 150% right",
         Desk({External(0, 0, true), Laptop(2560, 360, false)})},
        // A small primary and a large monitor at twice its scale, listed first: the system's
        // order of monitors is not the primary first.
        {"4K 200% left listed first, 1366x768 100% primary",
         Desk({{{-3840, -1392, 3840, 2160}, 192, false, std::nullopt},
               {{0, 0, 1366, 768}, 96, true, Taskbar{}}})},
        {"1366x768 100% primary, 4K 200% right",
         Desk({{{0, 0, 1366, 768}, 96, true, Taskbar{}},
               {{1366, 0, 3840, 2160}, 192, false, std::nullopt}})},
        // Three in a row at three scales: the laptop in the middle meets each of the others.
        {"1920x1080 100% left, laptop 150% primary, 4K 200% right",
         Desk({{{-1920, 0, 1920, 1080}, 96, false, std::nullopt},
               Laptop(0, 0, true),
               {{1920, -540, 3840, 2160}, 192, false, std::nullopt}})},
    };
}

std::vector<NamedDesk> TaskbarDesks() {
    auto one = [](std::optional<Taskbar> bar) {
        return Desk({{{0, 0, 1920, 1080}, 96, true, bar}});
    };
    return {
        {"one monitor, taskbar at the bottom", one(Taskbar{TaskbarSide::Bottom, 40})},
        {"one monitor, taskbar on the left", one(Taskbar{TaskbarSide::Left, 62})},
        {"one monitor, taskbar at the top", one(Taskbar{TaskbarSide::Top, 40})},
        {"one monitor, taskbar set to hide", one(Taskbar{TaskbarSide::Bottom, 40, true})},
        {"two equal monitors", Desk({{{0, 0, 1920, 1080}, 96, true, Taskbar{}},
                                     {{1920, 0, 1920, 1080}, 96, false, Taskbar{}}})},
        {"two equal monitors, the second's taskbar set to hide at the top",
         Desk({{{0, 0, 1920, 1080}, 96, true, Taskbar{}},
               {{1920, 0, 1920, 1080}, 96, false, Taskbar{TaskbarSide::Top, 40, true}}})},
        // The primary on the right: the other monitor has negative coordinates.
        {"two equal monitors, the primary on the right",
         Desk({{{0, 0, 1920, 1080}, 96, true, Taskbar{TaskbarSide::Left, 62}},
               {{-1920, 0, 1920, 1080}, 96, false, Taskbar{TaskbarSide::Top, 40}}})},
    };
}

std::vector<NamedDesk> SecondaryTaskbarDesks() {
    return {
        {"laptop 150% primary, 1920x1080 100% right, its taskbar on the left",
         Desk({Laptop(0, 0, true),
               {{1920, 0, 1920, 1080}, 96, false, Taskbar{TaskbarSide::Left, 62}}})},
        // The secondary at negative coordinates, its bar at the top: the offset and the place
        // have opposite signs.
        {"1920x1080 100% primary, laptop 150% left, its taskbar at the top",
         Desk({{{0, 0, 1920, 1080}, 96, true, Taskbar{}},
               {{-1920, -100, 1920, 1080}, 144, false, Taskbar{TaskbarSide::Top, 72}}})},
    };
}

std::vector<NamedDesk> AllDesks() {
    std::vector<NamedDesk> all = MixedDesks();
    // Appended after MixedDesks in a fixed order, each desk moved out of the temporary list that
    // its function returns.
    for (auto* more : {&TaskbarDesks, &SecondaryTaskbarDesks}) {
        for (NamedDesk& d : more())
            all.push_back(std::move(d));
    }
    return all;
}

}  // namespace vorik::testing
