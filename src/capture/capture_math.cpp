#include "capture/capture_math.h"

namespace vorik {

CaptureSource CaptureSourceFor(const CaptureRect& rect, const PixelBounds& outer) {
    CaptureSource s;
    s.x = outer.left + rect.left;
    s.y = outer.top + rect.top;
    s.width = rect.right - rect.left;
    s.height = rect.bottom - rect.top;
    return s;
}

}  // namespace vorik
