// The numbers of the frame's own mouse handling: hover zones, their cursors and the drag table.
#pragma once

#include <cstdint>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

// What a press on the frame drags: none, one of the hover zones of the border band, clockwise
// from the top-left corner, or the whole frame by its title strip.
enum class DragZone : int16_t {
    None = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Right = 4,
    BottomRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    Left = 8,
    MoveByTitle = 10,
};

// The frame's cursor: the arrow, or the resize arrow of a border zone.
enum class CursorShape {
    Arrow,
    SizeNeSw,  // diagonal, top-right to bottom-left
    SizeNs,    // vertical
    SizeNwSe,  // diagonal, top-left to bottom-right
    SizeWe,    // horizontal
};

struct HoverGeometry {
    float left, top, width, height;  // the frame's outer bounds (L, T, W, H)
    float stripLeft, stripTop;       // m and t
    float stripWidth;                // w
    float areaTop, areaHeight;       // p and q: the capture area's top and height
    Scale scale;
};

// The zone under the pointer (screen pixels). Bounds are twip sums divided by the twips per
// pixel, compared unrounded with the pointer's whole pixels.
DragZone HoverZone(const HoverGeometry& g, int x, int y);

CursorShape CursorShapeForZone(DragZone zone);

// The frame's bounds during a drag in a zone, from its bounds at the press and the pointer's
// whole travel since then (screen pixels), so the result does not depend on how many moves
// arrive. Only what the zone moves changes; the rest keeps its value in `now`. A width or
// height below the minimum is held there, and a left or top edge dragged on then slides the
// frame. A move by the title strip shifts the frame.
PixelBounds DragBounds(DragZone zone, const PixelBounds& atPress, const PixelBounds& now,
                       int32_t dx, int32_t dy, int32_t minWidth, int32_t minHeight);

}  // namespace vorik
