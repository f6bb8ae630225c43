#include "frame/frame_dpi.h"

#include <algorithm>
#include <cstdlib>

#include "frame/frame_layout.h"

namespace vorik {
namespace {

// The outer length whose measured capture length is nearest to `want`, searched around the
// first guess; ties go to the smaller window.
template <typename Measure>
int32_t Nearest(int32_t guess, int32_t want, Measure measure) {
    int32_t best = guess;
    int32_t bestError = INT32_MAX;
    for (int32_t candidate = guess - 2; candidate <= guess + 2; ++candidate) {
        const int32_t error = std::abs(measure(candidate) - want);
        if (error < bestError) best = candidate, bestError = error;
    }
    return best;
}

// Half of a difference, rounded down, so that growing and shrinking by the same amount meet.
int32_t HalfDown(int64_t difference) {
    return static_cast<int32_t>(difference >= 0 ? difference / 2 : -((1 - difference) / 2));
}

}  // namespace

PixelSize CaptureForOuterSize(PixelSize outer, const Scale& scale, int32_t border) {
    const float clientWidth = scale.ToTwips(outer.width - 2 * border);
    const float clientHeight = scale.ToTwips(outer.height - 2 * border);
    const FrameLayout layout = ComputeFrameLayout(clientWidth, clientHeight, scale);
    return {PixelsOf(layout.captureImage.width, scale),
            PixelsOf(layout.captureImage.height, scale)};
}

PixelSize OuterSizeForCapture(PixelSize capture, const Scale& scale, int32_t border,
                              PixelSize least) {
    // The margins and the strip at this scale, rounded: the first guess.
    const int32_t chromeWidth = scale.ToPixels(2 * kMargin) + 2 * border;
    const int32_t chromeHeight = scale.ToPixels(kStripHeight + 2 * kTitleTop) + 2 * border;
    const int32_t probeHeight = capture.height + chromeHeight;
    const int32_t width = Nearest(capture.width + chromeWidth, capture.width, [&](int32_t w) {
        return CaptureForOuterSize({w, probeHeight}, scale, border).width;
    });
    const int32_t height = Nearest(probeHeight, capture.height, [&](int32_t h) {
        return CaptureForOuterSize({width, h}, scale, border).height;
    });
    return {std::max(width, least.width), std::max(height, least.height)};
}

PixelBounds AroundCentre(const PixelBounds& b, PixelSize size) {
    return {b.left + HalfDown(int64_t{b.width} - size.width),
            b.top + HalfDown(int64_t{b.height} - size.height), size.width, size.height};
}

PixelBounds FrameBoundsAfterDpiChange(const DpiMove& m) {
    if (!m.titleDragPointer) {
        return {m.suggested.left, m.suggested.top, m.newSize.width, m.newSize.height};
    }
    PixelBounds to = AroundCentre(m.outer, m.newSize);
    const PixelPoint p = *m.titleDragPointer;
    const Box stripBox{kMargin, kTitleTop, m.to.ToTwips(m.newSize.width) - 2 * kMargin,
                       kStripHeight};
    const PixelBounds strip = m.to.ToPixels(stripBox);
    // The pointer's offset in the frame, held within the strip.
    auto within = [](int64_t offset, int32_t low, int32_t length) {
        return std::clamp<int64_t>(offset, low, int64_t{low} + std::max(0, length - 1));
    };
    to.left = static_cast<int32_t>(p.x - within(int64_t{p.x} - to.left, strip.left, strip.width));
    to.top = static_cast<int32_t>(p.y - within(int64_t{p.y} - to.top, strip.top, strip.height));
    return to;
}

}  // namespace vorik
