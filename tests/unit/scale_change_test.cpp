// The key pad and the viewer when their monitor's scale changes: each is laid out again as if it
// had been made at the new scale, and the pad stays centred under the frame, clear of it.
#include <gtest/gtest.h>

#include <cmath>

#include "common/rounding.h"
#include "common/scale.h"
#include "frame/frame_dpi.h"
#include "windows/keypad.h"
#include "windows/viewer_fit.h"

namespace vorik {
namespace {

struct Change {
    int from, to;
};
constexpr Change kChanges[] = {{96, 144}, {144, 96}, {96, 192}, {120, 168}};

TEST(ScaleChange, TheKeyPadIsItsStripAtTheNewScaleCentredUnderTheFrame) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const Scale to(c.to);
        // The frame after the change: a 640 x 480 area, at the place the system suggested.
        const PixelSize frameSize = OuterSizeForCapture({640, 480}, to, 0, {0, 0});
        const PixelBounds frame{300, 100, frameSize.width, frameSize.height};
        const PixelSize pad = to.ToPixels(TwipSize{kPadDesignWidth, kPadDesignHeight});
        EXPECT_LE(std::abs(pad.width - 385 * to.Factor()), 1.0);
        EXPECT_LE(std::abs(pad.height - 50 * to.Factor()), 1.0);

        const PixelBounds work{0, 0, 3840, 2160};
        const std::optional<PadPosition> at = FollowFrame(
            {to.ToTwips(frame), to.ToTwips(pad.width), to.ToTwips(pad.height), to.ToTwips(work)});
        ASSERT_TRUE(at);
        const int left = to.ToPixels(static_cast<float>(at->left));
        const int top = to.ToPixels(static_cast<float>(at->top));
        EXPECT_LE(std::abs(left - (frame.left + (frame.width - pad.width) / 2.0)), 1.0);
        EXPECT_LE(std::abs(top - (frame.top + frame.height + pad.height)), 1);
    }
}

TEST(ScaleChange, TheViewersPictureKeepsItsFitInTheSuggestedWindow) {
    // The viewer's window at the old scale, its picture fitted; the system suggests the same
    // window times the change, whose caption and borders the new scale draws.
    for (const Change& c : kChanges) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const Scale from(c.from), to(c.to);
        const double ratio = to.Factor() / from.Factor();
        const PixelSize outer = from.ToPixels(TwipSize{4470, 3960});
        const PixelSize chrome{RoundInt32Clamped(16 * to.Factor()),
                               RoundInt32Clamped(39 * to.Factor())};
        const PixelSize newOuter{static_cast<int32_t>(std::lround(outer.width * ratio)),
                                 static_cast<int32_t>(std::lround(outer.height * ratio))};
        const PixelSize newInner{newOuter.width - chrome.width, newOuter.height - chrome.height};

        const Box picture = RelayoutViewerImage(
            Box{}, {to.ToTwips(640), to.ToTwips(480)},
            {to.ToTwips(newOuter.width), to.ToTwips(newOuter.height)},
            {to.ToTwips(newInner.width), to.ToTwips(newInner.height)});
        const PixelBounds p = to.ToPixels(picture);
        // The capture's long side on the window's smaller outer side, its shape kept, centred.
        EXPECT_LE(std::abs(p.width - std::min(newOuter.width, newOuter.height)), 1);
        EXPECT_LE(std::abs(p.width * 3 - p.height * 4), 4);
        EXPECT_LE(std::abs(p.left - (newInner.width - p.width) / 2), 1);
        EXPECT_LE(std::abs(p.top - (newInner.height - p.height) / 2), 1);
    }
}

}  // namespace
}  // namespace vorik
