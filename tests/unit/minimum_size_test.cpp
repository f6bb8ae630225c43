// The frame's minimum at every scale, reached by every path that shrinks it: the clamps, the
// setters and the layout pass agree, so the window, its shape and its caption never part, even
// where the minimum falls between two pixels (825 twips is 82.5 pixels at 150 %).
#include <gtest/gtest.h>

#include "frame/frame_layout.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FrameUnderTest;

constexpr int kDpis[] = {96, 120, 144, 168, 192, 216, 240, 288};

// The last layout pass saw the window as it is.
void ExpectLaidOut(const FrameUnderTest& t) {
    EXPECT_EQ(t.window.shapeWidth, t.window.width);
    EXPECT_EQ(t.window.shapeHeight, t.window.height);
    const CaptureRect& hole = t.window.shapeHole;
    EXPECT_EQ(hole, t.logic.Capture());
    EXPECT_EQ(t.window.caption, CaptionText(hole.right - hole.left, hole.bottom - hole.top,
                                            t.window.left + hole.left, t.window.top + hole.top));
}

struct AtScale : FrameUnderTest {
    explicit AtScale(int dpi) {
        logic.ApplyDisplayScale(true, Scale(dpi));
        window.left = 300, window.top = 200;
        const PixelSize design = Scale(dpi).ToPixels(TwipSize{kDesignWidth, kDesignHeight});
        window.width = design.width, window.height = design.height;
        logic.ResizeLayout();
    }
    void SetSize(int width, int height) {
        window.width = width, window.height = height;
        logic.ResizeLayout();
    }
};

TEST(MinimumSize, IsTheLeastWholePixelsThatHoldTheMinimum) {
    for (int dpi : kDpis) {
        AtScale t(dpi);
        const PixelSize least = t.logic.MinimumPixels();
        const Scale s(dpi);
        EXPECT_GE(s.ToTwips(least.width), kMinWidth) << dpi;
        EXPECT_GE(s.ToTwips(least.height), kMinHeight) << dpi;
        EXPECT_LT(s.ToTwips(least.width - 1), kMinWidth) << dpi;
        EXPECT_LT(s.ToTwips(least.height - 1), kMinHeight) << dpi;
    }
}

TEST(MinimumSize, TheOptionsWindowsSmallestSizesGiveALaidOutMinimumFrame) {
    for (int dpi : kDpis) {
        for (int32_t n : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << dpi << " dpi, " << n << " x " << n);
            AtScale t(dpi);
            ASSERT_TRUE(t.logic.RequestCaptureSize(n, n, {{0, 0, 100000, 100000}}));
            EXPECT_EQ(t.window.width, t.logic.MinimumPixels().width);
            EXPECT_EQ(t.window.height, t.logic.MinimumPixels().height);
            ExpectLaidOut(t);
        }
    }
}

TEST(MinimumSize, ShiftArrowsStopAtTheMinimumAndLeaveItLaidOut) {
    for (int dpi : kDpis) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        AtScale t(dpi);
        const PixelSize least = t.logic.MinimumPixels();
        // One pixel above, at, and (as a setter left it) one below the minimum.
        for (int extra : {1, 0, -1}) {
            t.SetSize(least.width + extra, least.height + extra);
            t.commands.KeyCommand(key::Up, kShift);
            t.commands.KeyCommand(key::Left, kShift);
            EXPECT_EQ(t.window.width, least.width) << extra;
            EXPECT_EQ(t.window.height, least.height) << extra;
            ExpectLaidOut(t);
        }
    }
}

TEST(MinimumSize, AFastDragPastTheMinimumHoldsItThere) {
    for (int dpi : kDpis) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        AtScale t(dpi);
        // The middle of the bottom edge, dragged far up in one move.
        const int x = t.window.left + t.window.width / 2;
        const int y = t.window.top + t.window.height - 2;
        t.logic.OnHover(x, y);
        ASSERT_EQ(t.logic.DragMode(), DragZone::Bottom);
        t.logic.OnSurfaceMouseDown(x, y);
        t.logic.OnSurfaceMouseMove(x, y - 5000, true);
        EXPECT_EQ(t.window.height, t.logic.MinimumPixels().height);
        ExpectLaidOut(t);
        // And one pixel below the minimum: the clamp brings it back.
        t.logic.OnSurfaceMouseMove(x, t.window.top + t.logic.MinimumPixels().height - 1 - 2, true);
        EXPECT_EQ(t.window.height, t.logic.MinimumPixels().height);
        ExpectLaidOut(t);
    }
}

}  // namespace
}  // namespace vorik
