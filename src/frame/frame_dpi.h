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

// A rectangle of `size` around the centre of `b`.
PixelBounds AroundCentre(const PixelBounds& b, PixelSize size);

// Where the frame goes when its scale changes: the place the system suggests, with the frame's
// own size. During a drag by the title strip the system's place is not used: the frame grows or
// shrinks around its centre, so the monitor that gave it the new scale keeps it (the frame is
// never handed back and forth at the edge), and then moves the least that puts the pointer back
// on the strip. The strip keeps its length in pixels with the capture area, so the pointer keeps
// its place along it.
struct DpiMove {
    PixelBounds outer;  // the frame now
    Scale to;
    PixelBounds suggested;                       // the system's rectangle for the new scale
    PixelSize newSize;                           // from OuterSizeForCapture
    std::optional<PixelPoint> titleDragPointer;  // the pointer, while the title strip is dragged
};
PixelBounds FrameBoundsAfterDpiChange(const DpiMove& move);

}  // namespace vorik
