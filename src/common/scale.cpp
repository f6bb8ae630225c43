#include "common/scale.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace vorik {

Scale::Scale(int dpi)
    : dpi_(dpi > 0 ? dpi : kDesignDpi), tpp_(1440.0f / static_cast<float>(dpi_)) {}

int32_t Scale::Percent() const {
    return RoundInt32Clamped(dpi_ / static_cast<double>(kDesignDpi) * 100.0);
}

int32_t Scale::ToPixels(float twips) const {
    return RoundInt32Clamped(twips / tpp_);
}

PixelSize Scale::ToPixels(TwipSize s) const {
    return {std::max(0, ToPixels(s.width)), std::max(0, ToPixels(s.height))};
}

PixelBounds Scale::ToPixels(const Box& b) const {
    PixelSize size = ToPixels(TwipSize{b.width, b.height});
    return {ToPixels(b.left), ToPixels(b.top), size.width, size.height};
}

int32_t Scale::PixelsAtLeast(float twips) const {
    // In exact numbers (twips x dpi / 1440), so a whole result is not pushed up by the float
    // error of twips per pixel: 360 twips at 168 dpi is 42 pixels, not 43.
    double exact = std::ceil(static_cast<double>(twips) * dpi_ / 1440.0 - 1e-9);
    return RoundInt32Clamped(exact);
}

int32_t Scale::FromDesignPixels(double designPixels) const {
    return RoundInt32Clamped(designPixels * Factor());
}

}  // namespace vorik
