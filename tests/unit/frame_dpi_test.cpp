// The frame when its monitor's scale changes: the capture area keeps its pixels, the strip and the
// borders follow the new scale, and the hole is still exactly where a capture reads.
#include <gtest/gtest.h>

#include "capture/capture_math.h"
#include "frame/frame_dpi.h"
#include "frame/frame_layout.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FrameUnderTest;

struct Change {
    int from, to;
};
constexpr Change kChanges[] = {{96, 144}, {144, 96}, {96, 192}, {120, 168}};
// Even heights: at 150 % the layout pass measures every area's height even (x.5 to even).
constexpr PixelSize kAreas[] = {{640, 480}, {333, 250}, {1001, 778}, {50, 40}};

// A frame at `dpi` whose capture area is `area`, laid out at (left, top).
void MakeFrame(FrameUnderTest& t, int dpi, PixelSize area, int left, int top) {
    t.logic.ApplyDisplayScale(true, Scale(dpi));
    const PixelSize outer = OuterSizeForCapture(area, Scale(dpi), 0, t.logic.MinimumPixels());
    t.window.left = left, t.window.top = top;
    t.window.width = outer.width, t.window.height = outer.height;
    t.logic.ResizeLayout();
}

TEST(FrameDpiChange, TheCaptureAreaKeepsItsPixelsAndTheHoleStaysWhereACaptureReads) {
    for (const Change& c : kChanges) {
        for (const PixelSize area : kAreas) {
            SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " dpi, " << area.width
                                              << "x" << area.height);
            FrameUnderTest t;
            MakeFrame(t, c.from, area, -900, 40);
            ASSERT_EQ(t.logic.Numbers().width, area.width);
            ASSERT_EQ(t.logic.Numbers().height, area.height);

            const PixelBounds suggested{1500, 200, 5000, 5000};
            t.logic.OnDpiChanged(Scale(c.to), suggested, std::nullopt);

            const Scale to(c.to);
            EXPECT_EQ(t.logic.GetScale(), to);
            // The size in pixels is kept; the system's place is taken, its size is not.
            EXPECT_EQ(t.logic.Numbers().width, area.width);
            EXPECT_EQ(t.logic.Numbers().height, area.height);
            EXPECT_EQ(t.window.left, suggested.left);
            EXPECT_EQ(t.window.top, suggested.top);
            EXPECT_NE(t.window.width, suggested.width);
            // The strip and the margins are those of the new scale.
            const CaptureRect hole = t.logic.Capture();
            EXPECT_EQ(hole.left, to.ToPixels(kMargin));
            EXPECT_EQ(hole.top, to.ToPixels(kTitleTop + kStripHeight));
            EXPECT_EQ(hole.right - hole.left, area.width);
            EXPECT_EQ(hole.bottom - hole.top, area.height);
            // The shape, the caption and the capture source agree with that hole.
            EXPECT_EQ(t.window.shapeWidth, t.window.width);
            EXPECT_EQ(t.window.shapeHeight, t.window.height);
            EXPECT_EQ(t.window.shapeHole, hole);
            const CaptureSource source = CaptureSourceFor(hole, t.window.OuterBounds());
            EXPECT_EQ(source.x, suggested.left + hole.left);
            EXPECT_EQ(source.y, suggested.top + hole.top);
            EXPECT_EQ(source.width, area.width);
            EXPECT_EQ(source.height, area.height);
            EXPECT_EQ(t.window.caption, CaptionText(area.width, area.height, source.x, source.y));
        }
    }
}

TEST(FrameDpiChange, AnAreaTheNewScaleCannotMeasureGetsTheNearestSize) {
    // 481 pixels high at 150 %: 70.5 pixels of strip and margins make every height even.
    const PixelSize outer = OuterSizeForCapture({640, 481}, Scale(144), 0, {0, 0});
    FrameUnderTest t;
    t.logic.ApplyDisplayScale(true, Scale(144));
    t.window.width = outer.width, t.window.height = outer.height;
    t.logic.ResizeLayout();
    EXPECT_EQ(t.logic.Numbers().width, 640);
    EXPECT_EQ(std::abs(t.logic.Numbers().height - 481), 1);
}

TEST(FrameDpiChange, AFrameAtTheMinimumStaysAtTheMinimumOfTheNewScale) {
    // 8 x 8 pixels is the smallest area at 100 %; at 150 % the margins leave no less than 12.
    // Whether the system suggests a place, or a resize by the right edge keeps the frame's own.
    for (const bool resizing : {false, true}) {
        SCOPED_TRACE(resizing ? "resizing" : "suggested");
        FrameUnderTest t;
        MakeFrame(t, 96, {8, 8}, 0, 0);
        const PixelPoint edge{t.window.width - 2, t.window.height / 2};
        if (resizing) {
            t.logic.OnSurfaceMouseDown(edge.x, edge.y);
            ASSERT_EQ(t.logic.DragMode(), DragZone::Right);
        }
        t.logic.OnDpiChanged(Scale(144), {0, 0, 1, 1}, edge);
        EXPECT_EQ(t.window.width, t.logic.MinimumPixels().width);
        EXPECT_EQ(t.window.height, t.logic.MinimumPixels().height);
        EXPECT_EQ(t.logic.Numbers().width, 12);
        EXPECT_EQ(t.window.shapeHole, t.logic.Capture());
    }
}

TEST(FrameDpiChange, TheSameScaleAgainChangesNothing) {
    FrameUnderTest t;
    MakeFrame(t, 144, {640, 480}, 100, 100);
    const std::vector<std::string> before = t.window.events;
    t.logic.OnDpiChanged(Scale(144), {900, 900, 10, 10}, std::nullopt);
    EXPECT_EQ(t.window.left, 100);
    EXPECT_EQ(t.window.events, before);
}

TEST(FrameDpiChange, ALockedFrameHoldsItsNewSize) {
    FrameUnderTest t;
    MakeFrame(t, 96, {640, 480}, 0, 0);
    t.commands.KeyCommand(key::F, kShift);  // locked, with a system border
    ASSERT_TRUE(t.logic.Locked());
    // The border takes its pixel on each side from the area.
    const int16_t areaWidth = t.logic.Numbers().width, areaHeight = t.logic.Numbers().height;
    ASSERT_EQ(areaWidth, 638);
    t.logic.OnDpiChanged(Scale(144), {0, 0, 1, 1}, std::nullopt);
    EXPECT_EQ(t.logic.Numbers().width, areaWidth);
    EXPECT_EQ(t.logic.Numbers().height, areaHeight);
    // A later layout pass snaps to the size the lock now holds, not the old one.
    const int width = t.window.width, height = t.window.height;
    t.commands.KeyCommand(key::Right, kShift);
    EXPECT_EQ(t.window.width, width);
    EXPECT_EQ(t.window.height, height);
    EXPECT_EQ(t.logic.Numbers().width, areaWidth);
}

TEST(FrameDpiChange, ADragByTheTitleStripKeepsThePointerOnTheStrip) {
    struct Grab {
        int from, to;
        PixelPoint offset;  // where the pointer holds the frame, from its top-left corner
    };
    const Grab grabs[] = {
        {96, 144, {20, 10}},   // near the strip's top-left corner
        {144, 96, {600, 50}},  // low on a tall strip that shrinks
        {96, 192, {640, 38}},  // the far end
        {120, 168, {300, 30}},
    };
    for (const Grab& g : grabs) {
        SCOPED_TRACE(::testing::Message() << g.from << " -> " << g.to);
        FrameUnderTest t;
        MakeFrame(t, g.from, {640, 480}, 200, 100);
        const PixelPoint press{200 + g.offset.x, 100 + g.offset.y};
        t.logic.OnTitleMouseDown(press.x, press.y);
        const PixelPoint pointer{press.x + 700, press.y + 5};
        t.logic.OnTitleMouseMove(pointer.x, pointer.y);
        t.logic.OnDpiChanged(Scale(g.to), {pointer.x - 9999, 0, 1, 1}, pointer);

        const Scale to(g.to);
        const PixelBounds strip = to.ToPixels(
            Box{kMargin, kTitleTop, to.ToTwips(t.window.width) - 2 * kMargin, kStripHeight});
        const int x = pointer.x - t.window.left, y = pointer.y - t.window.top;
        // The strip keeps its length in pixels: the pointer keeps its place along it, however
        // far from the frame's corner it holds it.
        const int along = g.offset.x - Scale(g.from).ToPixels(kMargin);
        EXPECT_NEAR(x - strip.left, along, 2);
        EXPECT_GE(y, strip.top);
        EXPECT_LT(y, strip.top + strip.height);
        // The drag goes on from the new place without a jump.
        const int left = t.window.left;
        t.logic.OnTitleMouseMove(pointer.x + 10, pointer.y);
        EXPECT_EQ(t.window.left, left + 10);
    }
}

}  // namespace
}  // namespace vorik
