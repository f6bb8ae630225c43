#include "frame/frame_place.h"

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

    bool moveHint = false;
    // The capture area's left edge stays on the screen; a top at or above it gets the hint.
    if (*x < -margin) x = RoundInt32(-margin);
    if (*y <= -areaTop) {
        y = RoundInt32(-areaTop);
        moveHint = true;
    }
    // The right and bottom edges come last, so they win over the left and top ones.
    const double right = g.screenWidth - (double{g.areaWidth} + margin);
    const double bottom = g.screenHeight - (double{g.areaHeight} + g.stripHeight + margin);
    if (x && *x > right) x = RoundInt32(right);
    if (y && *y > bottom) y = RoundInt32(bottom);
    if (!x || !y) return std::nullopt;
    return FramePlace{*x, *y, moveHint};
}

std::optional<FramePlace> CentreFrame(const FrameGeometry& g) {
    std::optional<int32_t> cx = RoundInt32((double{g.screenWidth} - g.areaWidth) / 2);
    std::optional<int32_t> cy = RoundInt32((double{g.screenHeight} - g.areaHeight) / 2);
    if (!cx || !cy) return std::nullopt;
    std::optional<int32_t> x = RoundInt32(*cx - double{g.areaLeft});
    std::optional<int32_t> y = RoundInt32(*cy - double{g.areaTop});
    if (!x || !y) return std::nullopt;
    return FramePlace{*x, *y, false};
}

}  // namespace vorik
