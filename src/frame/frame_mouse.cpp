#include "frame/frame_mouse.h"

#include <algorithm>
#include <cstdint>

namespace vorik {

int16_t HoverZone(const HoverGeometry& g, int x, int y) {
    auto across = [&](float twips) { return twips / g.tppX; };
    auto down = [&](float twips) { return twips / g.tppY; };
    const float L = g.left, T = g.top, m = g.stripLeft, t = g.stripTop;
    const float w = g.stripWidth, p = g.areaTop, q = g.areaHeight;

    bool onFrame =
        across(L) <= x && x <= across(L + g.width) && down(T) <= y && y <= down(T + g.height);
    if (!onFrame) return 0;
    bool onStripOrArea =
        across(L + m) <= x && x <= across(L + m + w) && down(T + t) <= y && y <= down(T + p + q);
    if (onStripOrArea) return 0;

    // The border band: each later test overrides an earlier one.
    bool lowerPart = y > down(T + p);
    int16_t zone = lowerPart ? 6 : 2;
    if (x <= across(L + 2 * m)) zone = lowerPart ? 7 : 1;
    if (x >= across(L + w)) zone = lowerPart ? 5 : 3;
    if (down(T + 2 * t) < y && y < down(T + p + q - t)) zone = x > across(L + m) ? 4 : 8;
    return zone;
}

int CursorShapeForZone(int16_t zone) {
    switch (zone) {
        case 1:
        case 5: return 8;
        case 2:
        case 6: return 7;
        case 3:
        case 7: return 6;
        case 4:
        case 8: return 9;
        default: return 0;
    }
}

namespace {

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

PixelBounds DragBounds(int16_t zone, const PixelBounds& atPress, const PixelBounds& now,
                       int32_t dx, int32_t dy, int32_t minWidth, int32_t minHeight) {
    PixelBounds b = now;
    if (zone == kMoveByTitle) {
        b.left = Clamp32(int64_t{atPress.left} + dx);
        b.top = Clamp32(int64_t{atPress.top} + dy);
        return b;
    }
    bool leftEdge = zone == 1 || zone == 7 || zone == 8;
    bool rightEdge = zone == 3 || zone == 4 || zone == 5;
    bool topEdge = zone == 1 || zone == 2 || zone == 3;
    bool bottomEdge = zone == 5 || zone == 6 || zone == 7;
    if (leftEdge) {
        b.left = Clamp32(int64_t{atPress.left} + dx);
        b.width = Clamp32(std::max<int64_t>(int64_t{atPress.width} - dx, minWidth));
    } else if (rightEdge) {
        b.width = Clamp32(std::max<int64_t>(int64_t{atPress.width} + dx, minWidth));
    }
    if (topEdge) {
        b.top = Clamp32(int64_t{atPress.top} + dy);
        b.height = Clamp32(std::max<int64_t>(int64_t{atPress.height} - dy, minHeight));
    } else if (bottomEdge) {
        b.height = Clamp32(std::max<int64_t>(int64_t{atPress.height} + dy, minHeight));
    }
    return b;
}

}  // namespace vorik
