// The numbers of the frame's own mouse handling: hover zones, their cursors and the drag table.
#pragma once

#include <cstdint>

namespace vorik {

// Drag kinds: 0 none, 1 to 8 the hover zones clockwise from the top-left corner (1 top-left,
// 2 top, 3 top-right, 4 right, 5 bottom-right, 6 bottom, 7 bottom-left, 8 left), 10 a move by
// the title strip.
inline constexpr int16_t kMoveByTitle = 10;

struct HoverGeometry {
    float left, top, width, height;  // the frame's outer bounds (L, T, W, H)
    float stripLeft, stripTop;       // m and t
    float stripWidth;                // w
    float areaTop, areaHeight;       // p and q: the capture area's top and height
    float tppX, tppY;
};

// The zone under the pointer (screen pixels). Bounds are twip sums divided by the twips per
// pixel, compared unrounded with the pointer's whole pixels.
int16_t HoverZone(const HoverGeometry& g, int x, int y);

// Cursor shape numbers: 0 arrow, 8 diagonal (top-left to bottom-right), 7 vertical,
// 6 diagonal (top-right to bottom-left), 9 horizontal.
int CursorShapeForZone(int16_t zone);

// What a drag by dx, dy twips does in a zone: the frame's left and top move by dLeft and dTop,
// its width and height grow by dWidth and dHeight, and the anchor follows the pointer across
// (anchorX) or down (anchorY) where the right or bottom edge follows it.
struct DragStep {
    float dLeft = 0, dTop = 0, dWidth = 0, dHeight = 0;
    bool anchorX = false, anchorY = false;
};
DragStep DragStepFor(int16_t zone, float dx, float dy);

}  // namespace vorik
