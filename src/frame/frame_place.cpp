#include "frame/frame_place.h"

#include <cmath>

#include "common/monitors.h"
#include "common/rounding.h"

namespace vorik {

std::optional<FrameSize> ChangeSize(int32_t width, int32_t height, const FrameGeometry& g) {
    const double margin = g.areaLeft, top = g.areaTop;
    const Scale& s = g.scale;
    // The capture area plus the margins around it, in whole pixels, then in twips.
    std::optional<int32_t> widthPx = RoundInt32(width + s.ToPixelsUnrounded(2 * margin));
    std::optional<int32_t> heightPx =
        RoundInt32(height + s.ToPixelsUnrounded(top) + s.ToPixelsUnrounded(margin));
    if (!widthPx || !heightPx) return std::nullopt;
    std::optional<int32_t> widthTwips = RoundInt32(s.ToTwipsUnrounded(*widthPx));
    std::optional<int32_t> heightTwips = RoundInt32(s.ToTwipsUnrounded(*heightPx));
    if (!widthTwips || !heightTwips) return std::nullopt;
    FrameSize size{*widthTwips, *heightTwips};
    // No larger than the monitor the frame is on; the minimum still wins on a tiny one.
    if (!g.monitors.empty()) {
        if (size.width > g.screenWidth)
            size.width = static_cast<int32_t>(std::floor(g.screenWidth));
        if (size.height > g.screenHeight)
            size.height = static_cast<int32_t>(std::floor(g.screenHeight));
    }
    if (size.width < g.minWidth) size.width = g.minWidth;
    if (size.height < g.minHeight) size.height = g.minHeight;
    return size;
}

std::optional<FramePlace> ChangePosition(double left, double top, const FrameGeometry& g) {
    const double margin = g.areaLeft, areaTop = g.areaTop;
    const Scale& s = g.scale;
    std::optional<int32_t> xPx = RoundInt32(left - s.ToPixelsUnrounded(margin));
    std::optional<int32_t> yPx = RoundInt32(top - s.ToPixelsUnrounded(areaTop));
    if (!xPx || !yPx) return std::nullopt;
    std::optional<int32_t> x = RoundInt32(s.ToTwipsUnrounded(*xPx));
    std::optional<int32_t> y = RoundInt32(s.ToTwipsUnrounded(*yPx));
    if (!x || !y) return std::nullopt;

    // The screen the rules keep the area on: with the monitors, the one the area is most on (or
    // nearest to); wholly on the monitors, the area stays where it was asked to be.
    double screenLeft = g.screenLeft, screenTop = g.screenTop;
    double screenWidth = g.screenWidth, screenHeight = g.screenHeight;
    bool onMonitors = false;
    PixelBounds area;
    if (!g.monitors.empty()) {
        area = PixelBounds{*xPx + s.ToPixels(g.areaLeft), *yPx + s.ToPixels(g.areaTop),
                           s.ToPixels(g.areaWidth), s.ToPixels(g.areaHeight)};
        onMonitors = WhollyOnMonitors(area, g.monitors);
        const PixelBounds& m = g.monitors[*MonitorOfBounds(area, g.monitors)];
        screenLeft = s.ToTwipsUnrounded(m.left);
        screenTop = s.ToTwipsUnrounded(m.top);
        screenWidth = s.ToTwipsUnrounded(m.width);
        screenHeight = s.ToTwipsUnrounded(m.height);
    }

    bool moveHint = false;
    if (onMonitors) {
        // Where it was asked to be; the hint when no monitor holds the row above it, where the
        // title strip would be.
        moveHint = !OnAMonitor({area.left, area.top - 1, area.width, 1}, g.monitors);
    } else {
        // The capture area's left edge stays on the screen; a top at or above it gets the hint.
        if (*x < screenLeft - margin) x = RoundInt32(screenLeft - margin);
        if (*y <= screenTop - areaTop) {
            y = RoundInt32(screenTop - areaTop);
            moveHint = true;
        }
    }
    // The right and bottom edges come last, so they win over the left and top ones.
    const double right = screenLeft + screenWidth - (double{g.areaWidth} + margin);
    const double bottom =
        screenTop + screenHeight - (double{g.areaHeight} + g.stripHeight + margin);
    if (!onMonitors && x && *x > right) x = RoundInt32(right);
    if (!onMonitors && y && *y > bottom) y = RoundInt32(bottom);
    if (!x || !y) return std::nullopt;
    return FramePlace{*x, *y, moveHint};
}

std::optional<FramePlace> CentreFrame(const FrameGeometry& g) {
    // The half is rounded from the screen's own corner, as on a desk of one screen.
    std::optional<int32_t> cx = RoundInt32((double{g.screenWidth} - g.areaWidth) / 2);
    std::optional<int32_t> cy = RoundInt32((double{g.screenHeight} - g.areaHeight) / 2);
    std::optional<int32_t> screenLeft = RoundInt32(g.screenLeft);
    std::optional<int32_t> screenTop = RoundInt32(g.screenTop);
    if (!cx || !cy || !screenLeft || !screenTop) return std::nullopt;
    cx = RoundInt32(static_cast<double>(*cx) + *screenLeft);
    cy = RoundInt32(static_cast<double>(*cy) + *screenTop);
    if (!cx || !cy) return std::nullopt;
    std::optional<int32_t> x = RoundInt32(*cx - double{g.areaLeft});
    std::optional<int32_t> y = RoundInt32(*cy - double{g.areaTop});
    if (!x || !y) return std::nullopt;
    return FramePlace{*x, *y, false};
}

}  // namespace vorik
