// A window's display scale, and the one place where twips and pixels convert.
//
// Each window keeps its own Scale: taken when it is made on its monitor, changed only when the
// system says that window's DPI changed. Nothing else asks for "the" display scale.
#pragma once

#include <cstdint>

#include "common/geometry.h"

namespace vorik {

inline constexpr int kDesignDpi = 96;

class Scale {
  public:
    constexpr Scale() = default;
    // Dots per inch as the system reports them; nothing sensible (0 or less) is 96.
    explicit Scale(int dpi);

    int Dpi() const { return dpi_; }
    // 1440 / dpi, in single precision as windows and controls hold twips: 15 at 96 dpi.
    float TwipsPerPixel() const { return 1440.0f / static_cast<float>(dpi_); }
    // The dpi as a percent of 96: 144 dpi is 150.
    int32_t Percent() const;
    // The factor s that every 100 % size is multiplied by: 1.5 at 144 dpi.
    double Factor() const { return dpi_ / static_cast<double>(kDesignDpi); }

    // Twips to whole pixels: nearest, a half to the even neighbour, held within 32 bits.
    int32_t ToPixels(float twips) const;
    PixelPoint ToPixels(TwipPoint p) const { return {ToPixels(p.x), ToPixels(p.y)}; }
    // Sizes are never negative.
    PixelSize ToPixels(TwipSize s) const;
    PixelBounds ToPixels(const Box& b) const;
    // Unrounded, for rules that compare or add before they round. Every conversion goes through
    // these two: twips x dpi / 1440 is exact in double for float twips, so a whole or half pixel
    // stays one and rounds the same on every route (90 twips at 168 dpi is 10.5, so 10).
    double ToPixelsUnrounded(double twips) const { return twips * dpi_ / 1440.0; }
    double ToTwipsUnrounded(double pixels) const { return pixels * 1440.0 / dpi_; }
    // The fewest whole pixels that hold at least this many twips: a minimum stays a minimum.
    int32_t PixelsAtLeast(float twips) const;

    float ToTwips(int32_t pixels) const { return static_cast<float>(ToTwipsUnrounded(pixels)); }
    TwipPoint ToTwips(PixelPoint p) const { return {ToTwips(p.x), ToTwips(p.y)}; }
    TwipSize ToTwips(PixelSize s) const { return {ToTwips(s.width), ToTwips(s.height)}; }
    Box ToTwips(const PixelBounds& b) const {
        return {ToTwips(b.left), ToTwips(b.top), ToTwips(b.width), ToTwips(b.height)};
    }

    bool operator==(const Scale& other) const { return dpi_ == other.dpi_; }

  private:
    int dpi_ = kDesignDpi;
};

}  // namespace vorik
