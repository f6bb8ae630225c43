#include "frame/frame_mouse.h"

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

DragStep DragStepFor(int16_t zone, float dx, float dy) {
    switch (zone) {
        case 1: return {dx, dy, -dx, -dy, false, false};
        case 2: return {0, dy, 0, -dy, false, false};
        case 3: return {0, dy, dx, -dy, true, false};
        case 4: return {0, 0, dx, 0, true, false};
        case 5: return {0, 0, dx, dy, true, true};
        case 6: return {0, 0, 0, dy, false, true};
        case 7: return {dx, 0, -dx, dy, false, true};
        case 8: return {dx, 0, -dx, 0, false, false};
        default: return {};
    }
}

}  // namespace vorik
