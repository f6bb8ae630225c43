/*
 * Gives the frame's borderless edge behaviour. HoverZone maps a screen pixel to the border zone
 * under it. CursorShapeForZone gives that zone's resize cursor. DragBounds turns a zone, the
 * bounds at the press and the pointer's travel since then into new outer bounds. Each sum is done
 * in 64 bits and clamped back to 32.
 */
#include "frame/frame_mouse.h"

#include <algorithm>
#include <cstdint>

namespace vorik {

// Off the frame, or over the strip-and-area block, the result is None; anything else on the frame
// is border band.
DragZone HoverZone(const HoverGeometry& g, int x, int y) {
    auto across = [&](float twips) { return g.scale.ToPixelsUnrounded(twips); };
    auto down = across;
    const float L = g.left, T = g.top, m = g.stripLeft, t = g.stripTop;
    const float w = g.stripWidth, p = g.areaTop, q = g.areaHeight;

    bool onFrame =
        across(L) <= x && x <= across(L + g.width) && down(T) <= y && y <= down(T + g.height);
    if (!onFrame) return DragZone::None;
    bool onStripOrArea =
        across(L + m) <= x && x <= across(L + m + w) && down(T + t) <= y && y <= down(T + p + q);
    if (onStripOrArea) return DragZone::None;

    // The border band: each later test overrides an earlier one.
    bool lowerPart = y > down(T + p);
    DragZone zone = lowerPart ? DragZone::Bottom : DragZone::Top;
    if (x <= across(L + 2 * m)) zone = lowerPart ? DragZone::BottomLeft : DragZone::TopLeft;
    if (x >= across(L + w)) zone = lowerPart ? DragZone::BottomRight : DragZone::TopRight;
    // Between T+2t and T+p+q-t the side wins over any corner, and x decides Left or Right.
    if (down(T + 2 * t) < y && y < down(T + p + q - t)) {
        zone = x > across(L + m) ? DragZone::Right : DragZone::Left;
    }
    return zone;
}

CursorShape CursorShapeForZone(DragZone zone) {
    switch (zone) {
        case DragZone::TopLeft:
        case DragZone::BottomRight: return CursorShape::SizeNwSe;
        case DragZone::Top:
        case DragZone::Bottom: return CursorShape::SizeNs;
        case DragZone::TopRight:
        case DragZone::BottomLeft: return CursorShape::SizeNeSw;
        case DragZone::Right:
        case DragZone::Left: return CursorShape::SizeWe;
        default: return CursorShape::Arrow;
    }
}

namespace {

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// Left and top edges take dx or dy on the position and minus it on the size. For example, width
// 400 dragged right by 150 with minimum 300 gives width 300, and left still moves 150, so the
// frame slides.
PixelBounds DragBounds(DragZone zone, const PixelBounds& atPress, const PixelBounds& now,
                       int32_t dx, int32_t dy, int32_t minWidth, int32_t minHeight) {
    PixelBounds b = now;
    if (zone == DragZone::MoveByTitle) {
        b.left = Clamp32(int64_t{atPress.left} + dx);
        b.top = Clamp32(int64_t{atPress.top} + dy);
        return b;
    }
    using enum DragZone;
    bool leftEdge = zone == TopLeft || zone == BottomLeft || zone == Left;
    bool rightEdge = zone == TopRight || zone == Right || zone == BottomRight;
    bool topEdge = zone == TopLeft || zone == Top || zone == TopRight;
    bool bottomEdge = zone == BottomRight || zone == Bottom || zone == BottomLeft;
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
