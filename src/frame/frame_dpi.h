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

// Where the frame goes when its scale changes: the position the system suggests, with the new
// size. During a drag by the title strip, the pointer keeps its place on the strip, scaled with
// it, so the strip stays under the pointer wherever the pointer held it.
struct DpiMove {
    PixelBounds outer;  // the frame now
    Scale from, to;
    PixelBounds suggested;                       // the system's rectangle for the new scale
    PixelSize newSize;                           // from OuterSizeForCapture
    std::optional<PixelPoint> titleDragPointer;  // the pointer, while the title strip is dragged
};
PixelBounds FrameBoundsAfterDpiChange(const DpiMove& move);

}  // namespace vorik
