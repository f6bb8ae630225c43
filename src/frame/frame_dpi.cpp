#include "frame/frame_dpi.h"

#include <algorithm>
#include <cstdlib>

#include "frame/frame_layout.h"

namespace vorik {
namespace {

// The capture area's size as the layout pass measures it for an outer size at a scale.
PixelSize CaptureOf(PixelSize outer, const Scale& scale, int32_t border) {
    const float clientWidth = scale.ToTwips(outer.width - 2 * border);
    const float clientHeight = scale.ToTwips(outer.height - 2 * border);
    const FrameLayout layout = ComputeFrameLayout(clientWidth, clientHeight, scale);
    return {PixelsOf(layout.captureImage.width, scale),
            PixelsOf(layout.captureImage.height, scale)};
}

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

}  // namespace

PixelSize OuterSizeForCapture(PixelSize capture, const Scale& scale, int32_t border,
                              PixelSize least) {
    // The margins and the strip at this scale, rounded: the first guess.
    const int32_t chromeWidth = scale.ToPixels(2 * kMargin) + 2 * border;
    const int32_t chromeHeight = scale.ToPixels(kStripHeight + 2 * kTitleTop) + 2 * border;
    const int32_t probeHeight = capture.height + chromeHeight;
    const int32_t width = Nearest(capture.width + chromeWidth, capture.width, [&](int32_t w) {
        return CaptureOf({w, probeHeight}, scale, border).width;
    });
    const int32_t height = Nearest(probeHeight, capture.height, [&](int32_t h) {
        return CaptureOf({width, h}, scale, border).height;
    });
    return {std::max(width, least.width), std::max(height, least.height)};
}

PixelBounds FrameBoundsAfterDpiChange(const DpiMove& m) {
    PixelBounds to{m.suggested.left, m.suggested.top, m.newSize.width, m.newSize.height};
    if (!m.titleDragPointer) return to;
    // The pointer's place in the frame, grown or shrunk with the scale, then held inside the
    // title strip as the new scale lays it out.
    const PixelPoint p = *m.titleDragPointer;
    const double ratio = m.to.Factor() / m.from.Factor();
    const Box strip{kMargin, kTitleTop, m.to.ToTwips(m.newSize.width) - 2 * kMargin, kStripHeight};
    const PixelBounds s = m.to.ToPixels(strip);
    auto within = [](double v, int32_t low, int32_t length) {
        const double high = low + std::max(0, length - 1);
        return static_cast<int32_t>(std::clamp(v, static_cast<double>(low), high));
    };
    const int32_t dx = within((p.x - m.outer.left) * ratio, s.left, s.width);
    const int32_t dy = within((p.y - m.outer.top) * ratio, s.top, s.height);
    to.left = p.x - dx;
    to.top = p.y - dy;
    return to;
}

}  // namespace vorik
