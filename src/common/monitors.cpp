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
        const int64_t dx = Gap(titleBand.left, titleBand.width, m.monitor.left, m.monitor.width);
        const int64_t dy = Gap(titleBand.top, titleBand.height, m.monitor.top, m.monitor.height);
        const int64_t distance = dx * dx + dy * dy;
        if (distance < best) best = distance, nearest = &m;
    }
    if (!nearest) return std::nullopt;
    const PixelBounds& work = nearest->work;
    return PixelBounds{Inside(window.left, window.width, work.left, work.width),
                       Inside(window.top, window.height, work.top, work.height), window.width,
                       window.height};
}

std::optional<size_t> MonitorOfSavedPlace(TwipPoint topLeft,
                                          const std::vector<ScaledMonitor>& monitors) {
    auto holds = [&](const ScaledMonitor& m) {
        const PixelPoint p = m.scale.ToPixels(topLeft);
        return m.monitor.Contains(p.x, p.y);
    };
    // The primary first: where both readings fit it is the likelier, and the only one a file
    // from a desk of one monitor can mean.
    for (bool primary : {true, false}) {
        for (size_t i = 0; i < monitors.size(); ++i) {
            if (monitors[i].primary == primary && holds(monitors[i])) return i;
        }
    }
    return std::nullopt;
}

}  // namespace vorik
