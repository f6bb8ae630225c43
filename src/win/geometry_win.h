// Win32's rectangles and the program's pixel bounds, converted in one place at the edge.
#pragma once

#include <windows.h>

#include "common/geometry.h"

namespace vorik {

// Left, top, width and height from a rectangle's edges.
inline PixelBounds BoundsOf(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}
// What a move or size message says the window is becoming.
inline PixelBounds BoundsOf(const WINDOWPOS& p) {
    return {p.x, p.y, p.cx, p.cy};
}
inline RECT RectOf(const PixelBounds& b) {
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

}  // namespace vorik
