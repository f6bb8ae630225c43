#include "common/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vorik {
namespace {

// Gap between two rectangles along one axis; 0 where they overlap.
int64_t Gap(int64_t aLow, int64_t aLength, int64_t bLow, int64_t bLength) {
    return std::max<int64_t>({0, bLow - (aLow + aLength), aLow - (bLow + bLength)});
}

bool Overlap(const PixelBounds& a, const PixelBounds& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 &&
           int64_t{a.left} < int64_t{b.left} + b.width &&
           int64_t{b.left} < int64_t{a.left} + a.width &&
           int64_t{a.top} < int64_t{b.top} + b.height && int64_t{b.top} < int64_t{a.top} + a.height;
}

// The squared distance between two rectangles; 0 where they touch or overlap.
int64_t DistanceSquared(const PixelBounds& a, const PixelBounds& b) {
    const int64_t dx = Gap(a.left, a.width, b.left, b.width);
    const int64_t dy = Gap(a.top, a.height, b.top, b.height);
    return dx * dx + dy * dy;
}

// The area two rectangles share; 0 where they do not overlap.
int64_t OverlapArea(const PixelBounds& a, const PixelBounds& b) {
    const int64_t w = std::min<int64_t>(int64_t{a.left} + a.width, int64_t{b.left} + b.width) -
                      std::max<int64_t>(a.left, b.left);
    const int64_t h = std::min<int64_t>(int64_t{a.top} + a.height, int64_t{b.top} + b.height) -
                      std::max<int64_t>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// As far in as the window fits: its left or top edge on the area's when it is the larger.
int32_t Inside(int32_t at, int32_t length, int32_t low, int32_t span) {
    const int64_t high = int64_t{low} + span - length;
    return static_cast<int32_t>(std::max<int64_t>(low, std::min<int64_t>(at, high)));
}

}  // namespace

std::optional<PixelBounds> BackOnAMonitor(const Stranded& w,
                                          const std::vector<MonitorArea>& monitors) {
    const PixelBounds& window = w.window;
    const PixelBounds& titleBand = w.titleBand;
    auto onAny = [&](const PixelBounds& r) {
        return std::any_of(monitors.begin(), monitors.end(),
                           [&](const MonitorArea& m) { return Overlap(r, m.monitor); });
    };
    const bool monitorGone =
        w.wasOn && std::none_of(monitors.begin(), monitors.end(),
                                [&](const MonitorArea& m) { return m.monitor == *w.wasOn; });
    // A frame partly off the screen on purpose stays: the arrow keys put the hole on a
    // monitor's top row, the title strip above it, and a taskbar moving must not undo that.
    const bool holeOnTopRow =
        w.holeTop && std::any_of(monitors.begin(), monitors.end(), [&](const MonitorArea& m) {
            return m.monitor.top == *w.holeTop && Overlap(window, m.monitor);
        });
    if (onAny(window) && !monitorGone && (onAny(titleBand) || holeOnTopRow)) return std::nullopt;

    const MonitorArea* nearest = nullptr;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const MonitorArea& m : monitors) {
        const int64_t distance = DistanceSquared(titleBand, m.monitor);
        if (distance < best) best = distance, nearest = &m;
    }
    if (!nearest) return std::nullopt;
    const PixelBounds& work = nearest->work;
    return PixelBounds{Inside(window.left, window.width, work.left, work.width),
                       Inside(window.top, window.height, work.top, work.height), window.width,
                       window.height};
}

std::optional<size_t> MonitorOfBounds(const PixelBounds& window,
                                      const std::vector<PixelBounds>& monitors) {
    std::optional<size_t> best;
    int64_t bestArea = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const int64_t area = OverlapArea(window, monitors[i]);
        if (area > bestArea) best = i, bestArea = area;
    }
    if (best) return best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < monitors.size(); ++i) {
        const int64_t distance = DistanceSquared(window, monitors[i]);
        if (distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

std::vector<PixelBounds> MonitorRects(const std::vector<ScaledMonitor>& monitors) {
    std::vector<PixelBounds> rects;
    for (const ScaledMonitor& m : monitors)
        rects.push_back(m.monitor);
    return rects;
}

bool OnAMonitor(const PixelBounds& r, const std::vector<PixelBounds>& monitors) {
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const PixelBounds& m) { return Overlap(r, m); });
}

bool WhollyOnMonitors(const PixelBounds& r, const std::vector<PixelBounds>& monitors) {
    if (r.width <= 0 || r.height <= 0) return false;
    // What is left of the rectangle once each monitor is cut out of it, in 64 bits.
    struct Part {
        int64_t left, top, right, bottom;
    };
    std::vector<Part> left{{r.left, r.top, int64_t{r.left} + r.width, int64_t{r.top} + r.height}};
    for (const PixelBounds& m : monitors) {
        const Part c{m.left, m.top, int64_t{m.left} + m.width, int64_t{m.top} + m.height};
        std::vector<Part> next;
        for (const Part& p : left) {
            if (c.left >= p.right || p.left >= c.right || c.top >= p.bottom || p.top >= c.bottom) {
                next.push_back(p);
                continue;
            }
            // Above, below, then left and right of the monitor within the band it crosses.
            const int64_t top = std::max(p.top, c.top), bottom = std::min(p.bottom, c.bottom);
            if (p.top < c.top) next.push_back({p.left, p.top, p.right, c.top});
            if (c.bottom < p.bottom) next.push_back({p.left, c.bottom, p.right, p.bottom});
            if (p.left < c.left) next.push_back({p.left, top, c.left, bottom});
            if (c.right < p.right) next.push_back({c.right, top, p.right, bottom});
        }
        left = std::move(next);
    }
    return left.empty();
}

Scale DeskScale(const std::vector<ScaledMonitor>& monitors) {
    for (const ScaledMonitor& m : monitors) {
        if (m.primary) return m.scale;
    }
    return monitors.empty() ? Scale() : monitors.front().scale;
}

Box SavedFrameBounds(const PixelBounds& normal, const std::vector<ScaledMonitor>& monitors) {
    return DeskScale(monitors).ToTwips(normal);
}

StartPlace StartPlaceOf(const Box& saved, const std::vector<ScaledMonitor>& monitors) {
    const std::vector<PixelBounds> rects = MonitorRects(monitors);
    const Scale desk = DeskScale(monitors);
    StartPlace start{desk.ToPixels(saved), desk};
    // The place alone decides: a frame with some of it on a monitor is where the user left it.
    if (!OnAMonitor(start.bounds, rects)) {
        start.bounds.left = start.bounds.top = 0;
        start.moved = true;
    }
    if (const std::optional<size_t> on = MonitorOfBounds(start.bounds, rects)) {
        start.scale = monitors[*on].scale;
    }
    return start;
}

}  // namespace vorik
