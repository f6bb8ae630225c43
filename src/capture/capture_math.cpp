#include "capture/capture_math.h"

#include "common/rounding.h"

namespace vorik {
namespace {

int32_t WholePixels(float twips, float twipsPerPixel) {
    int32_t whole = RoundInt32Clamped(twips);
    int32_t per = RoundInt32Clamped(twipsPerPixel);
    return per > 0 ? whole / per : 0;  // C++ division truncates toward zero
}

}  // namespace

CaptureSource CaptureSourceFor(const CaptureRect& rect, float outerLeft, float outerTop,
                               const Scale& scale) {
    CaptureSource s;
    s.x = rect.left + WholePixels(outerLeft, scale.tppX);
    s.y = rect.top + WholePixels(outerTop, scale.tppY);
    s.width = rect.right - rect.left;
    s.height = rect.bottom - rect.top;
    return s;
}

}  // namespace vorik
