#include "common/scale.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace vorik {

Scale::Scale(int dpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}

int32_t Scale::Percent() const {
    return RoundInt32Clamped(dpi_ / static_cast<double>(kDesignDpi) * 100.0);
}

int32_t Scale::ToPixels(float twips) const {
    return RoundInt32Clamped(ToPixelsUnrounded(twips));
}

PixelSize Scale::ToPixels(TwipSize s) const {
    return {std::max(0, ToPixels(s.width)), std::max(0, ToPixels(s.height))};
}

PixelBounds Scale::ToPixels(const Box& b) const {
    PixelSize size = ToPixels(TwipSize{b.width, b.height});
    return {ToPixels(b.left), ToPixels(b.top), size.width, size.height};
}

int32_t Scale::PixelsAtLeast(float twips) const {
    // Exact, so a whole result is not pushed up: 360 twips at 168 dpi is 42 pixels, not 43.
    return RoundInt32Clamped(std::ceil(ToPixelsUnrounded(twips)));
}

}  // namespace vorik
