// How failure messages show rectangles: bounds and capture areas. Every test file that compares
// them includes this: one that compared them without it would make gtest print raw bytes, and the
// linker may keep that printer for all of them.
#pragma once

#include <ostream>

#include "capture/capture_math.h"
#include "common/geometry.h"

namespace vorik {
// Rectangles as left, top, width x height.
inline void PrintTo(const PixelBounds& b, std::ostream* os) {
    *os << "(" << b.left << ", " << b.top << ", " << b.width << "x" << b.height << ")";
}
inline void PrintTo(const CaptureSource& s, std::ostream* os) {
    *os << "(" << s.x << ", " << s.y << ", " << s.width << "x" << s.height << ")";
}
}  // namespace vorik
