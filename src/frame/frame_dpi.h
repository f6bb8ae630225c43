// The frame across a change of its monitor's scale: the capture area keeps its size in pixels,
// only the title strip and the borders around it change.
#pragma once

#include <optional>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

// The outer size at `scale` whose layout pass gives a capture area of exactly `capture` pixels,
// or the nearest where the rounding rule leaves none (at 150 % the area's height is even). A
// system border of `border` pixels on each side is kept. Never below `least`.
PixelSize OuterSizeForCapture(PixelSize capture, const Scale& scale, int32_t border,
                              PixelSize least);

// The capture area's size that the layout pass measures for an outer size at a scale, with a
// system border of `border` pixels on each side.
PixelSize CaptureForOuterSize(PixelSize outer, const Scale& scale, int32_t border);

// Where the hole's top-left corner lies in a frame of `outer` pixels at a scale, from the frame's
// own top-left corner, as the layout pass places it.
PixelPoint HoleOffset(PixelSize outer, const Scale& scale, int32_t border);

// A rectangle of `size` around the centre of `b`. Half a pixel left over goes toward the right
// and the bottom when the rectangle grows and back when it shrinks, so growing and shrinking by
// the same amount meet.
PixelBounds AroundCentre(const PixelBounds& b, PixelSize size);

// What moves the frame when its scale changes, which decides what stays put.
enum class DpiGesture {
    None,       // the system's place, with the frame's own size
    TitleDrag,  // the pointer keeps its place on the strip
    EdgeDrag,   // the frame keeps its outer edges: the held one stays under the pointer
    KeyMove,    // an arrow key: the hole stays where the press put it
    KeySize,    // Shift with an arrow: the hole's top-left corner stays put
};

// Where the frame goes when its scale changes.
// - None: the place the system suggests, with the frame's own size.
// - TitleDrag: the system's place is not used: the frame grows or shrinks around its centre, so
//   the monitor that gave it the new scale keeps it (the frame is never handed back and forth at
//   the edge), and then moves the least that puts the pointer back on the strip. The strip keeps
//   its length in pixels with the capture area, so the pointer keeps its place along it.
// - EdgeDrag: the same outer rectangle; only the strip and the borders inside it change.
// - KeyMove, KeySize: across the key's way the hole stays put. Along it, of the frame that
//   keeps the hole and the frame that keeps its centre, the one further the key's way: the
//   monitor that gave the frame the new scale, which its centre crossed into, keeps it, and the
//   hole moves at most by the change in the strip and the borders, never back.
struct DpiMove {
    PixelBounds outer;  // the frame now
    Scale to;
    PixelBounds suggested;  // the system's rectangle for the new scale
    PixelSize newSize;      // from OuterSizeForCapture
    DpiGesture gesture = DpiGesture::None;
    std::optional<PixelPoint> pointer;  // where the pointer is, for a title drag
    PixelPoint way;                     // a key's direction: one of x and y is 1 or -1
    PixelPoint holeNow, holeThen;       // the hole's offset in the frame now, and at the new scale
};
PixelBounds FrameBoundsAfterDpiChange(const DpiMove& move);

}  // namespace vorik
