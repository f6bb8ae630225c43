#include "frame/frame_dpi.h"

#include <algorithm>
#include <cstdint>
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

// Half of a difference, rounded toward zero: growing and shrinking by the same amount meet.
int32_t Half(int64_t difference) {
    return static_cast<int32_t>(difference / 2);
}

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// One axis of a key's step: `start` and `length` now, the hole's offset now and at the new
// scale, the new length, and the key's way along this axis (0 across it).
int32_t KeyStepStart(int32_t start, int32_t length, int32_t holeNow, int32_t holeThen,
                     int32_t newLength, int way) {
    const int64_t keepsHole = int64_t{start} + holeNow - holeThen;
    if (way == 0) return Clamp32(keepsHole);
    // The centre kept, half a pixel left over given to the key's way.
    const int64_t grown = int64_t{length} - newLength;
    const int64_t keepsCentre =
        int64_t{start} + (grown >= 0 ? (grown + (way > 0)) / 2 : (grown - (way < 0)) / 2);
    return Clamp32(way > 0 ? std::max(keepsHole, keepsCentre) : std::min(keepsHole, keepsCentre));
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

PixelPoint HoleOffset(PixelSize outer, const Scale& scale, int32_t border) {
    const FrameLayout layout = ComputeFrameLayout(scale.ToTwips(outer.width - 2 * border),
                                                  scale.ToTwips(outer.height - 2 * border), scale);
    return {layout.capture.left, layout.capture.top};
}

PixelBounds AroundCentre(const PixelBounds& b, PixelSize size) {
    return {b.left + Half(int64_t{b.width} - size.width),
            b.top + Half(int64_t{b.height} - size.height), size.width, size.height};
}

PixelBounds FrameBoundsAfterDpiChange(const DpiMove& m) {
    switch (m.gesture) {
        case DpiGesture::None:
            return {m.suggested.left, m.suggested.top, m.newSize.width, m.newSize.height};
        case DpiGesture::EdgeDrag: return m.outer;
        case DpiGesture::KeyMove:
        case DpiGesture::KeySize:
            return {KeyStepStart(m.outer.left, m.outer.width, m.holeNow.x, m.holeThen.x,
                                 m.newSize.width, m.way.x),
                    KeyStepStart(m.outer.top, m.outer.height, m.holeNow.y, m.holeThen.y,
                                 m.newSize.height, m.way.y),
                    m.newSize.width, m.newSize.height};
        case DpiGesture::TitleDrag: break;
    }
    PixelBounds to = AroundCentre(m.outer, m.newSize);
    if (!m.pointer) return to;  // a drag whose pointer is not known: around the centre only
    const PixelPoint p = *m.pointer;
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
