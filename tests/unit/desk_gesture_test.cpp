// Every gesture that moves or sizes the frame, across every shared edge between two monitors of
// different scales, both ways, on every desk: what the user watches is the hole, so each rule is
// stated as what happens to the hole's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture/capture_math.h"
#include "unit/support/desk_frame.h"

namespace vorik::testing {
namespace {

constexpr PixelSize kArea{640, 480};

// An edge shared by two monitors of different scales, crossed from `from` to `to`.
struct Crossing {
    std::string desk;
    Desk layout;
    size_t from, to;
    int dx, dy;         // the way across: one of them is +1 or -1, the other 0
    int32_t edge;       // the shared edge's coordinate along the way across
    int32_t low, high;  // the part of the edge both monitors share, across the way
};

std::vector<Crossing> Crossings() {
    std::vector<Crossing> all;
    for (const NamedDesk& named : MixedDesks()) {
        const std::vector<DeskMonitor>& m = named.desk.Monitors();
        for (size_t a = 0; a < m.size(); ++a) {
            for (size_t b = 0; b < m.size(); ++b) {
                if (a == b || m[a].dpi == m[b].dpi) continue;
                const PixelBounds& ra = m[a].rect;
                const PixelBounds& rb = m[b].rect;
                Crossing c{named.name, named.desk, a, b, 0, 0, 0, 0, 0};
                if (ra.left + ra.width == rb.left || rb.left + rb.width == ra.left) {
                    c.dx = rb.left > ra.left ? 1 : -1;
                    c.edge = c.dx > 0 ? rb.left : ra.left;
                    c.low = std::max(ra.top, rb.top);
                    c.high = std::min(ra.top + ra.height, rb.top + rb.height);
                } else if (ra.top + ra.height == rb.top || rb.top + rb.height == ra.top) {
                    c.dy = rb.top > ra.top ? 1 : -1;
                    c.edge = c.dy > 0 ? rb.top : ra.top;
                    c.low = std::max(ra.left, rb.left);
                    c.high = std::min(ra.left + ra.width, rb.left + rb.width);
                }
                if ((c.dx || c.dy) && c.low < c.high) all.push_back(c);
            }
        }
    }
    return all;
}

::testing::Message Named(const Crossing& c) {
    return ::testing::Message() << c.desk << ": " << c.layout.Monitor(c.from).dpi << " -> "
                                << c.layout.Monitor(c.to).dpi << " dpi, way " << c.dx << ","
                                << c.dy;
}

// What the strip and the borders around a capture area differ by between two scales.
PixelSize ChromeDifference(PixelSize area, int dpiA, int dpiB) {
    const PixelSize a = OuterSizeForCapture(area, Scale(dpiA), 0, {0, 0});
    const PixelSize b = OuterSizeForCapture(area, Scale(dpiB), 0, {0, 0});
    return {std::abs(a.width - b.width), std::abs(a.height - b.height)};
}

// The top-left corner for a frame of `outer` on the `from` side of the edge, `gap` pixels short
// of it, and centred on the part of the edge both monitors share.
PixelPoint BesideTheEdge(const Crossing& c, PixelSize outer, int32_t gap) {
    PixelPoint p;
    if (c.dx) {
        p.x = c.dx > 0 ? c.edge - gap - outer.width : c.edge + gap;
        p.y = (c.low + c.high) / 2 - outer.height / 2;
    } else {
        p.y = c.dy > 0 ? c.edge - gap - outer.height : c.edge + gap;
        p.x = (c.low + c.high) / 2 - outer.width / 2;
    }
    return p;
}

// A crossing's desk, its two scales, the frame at the first and what the two differ by.
struct AtTheEdge {
    Desk desk;
    int dpiA, dpiB;
    PixelSize outer, diff;
    explicit AtTheEdge(const Crossing& c)
        : desk(c.layout),
          dpiA(desk.Monitor(c.from).dpi),
          dpiB(desk.Monitor(c.to).dpi),
          outer(OuterSizeForCapture(kArea, Scale(dpiA), 0, {0, 0})),
          diff(ChromeDifference(kArea, dpiA, dpiB)) {}
};

int16_t KeyToward(int dx, int dy) {
    return dx > 0 ? key::Right : dx < 0 ? key::Left : dy > 0 ? key::Down : key::Up;
}

// ---- Arrow keys

TEST(DeskArrowKeys, EveryPressMovesTheHoleOnePixelAndTheCrossingOnlyAlongTheKey) {
    for (const Crossing& c : Crossings()) {
        SCOPED_TRACE(Named(c));
        AtTheEdge e(c);
        const int dpiB = e.dpiB;
        const PixelSize outer = e.outer;
        DeskFrame f(e.desk, BesideTheEdge(c, outer, 10), kArea);
        ASSERT_EQ(f.window.MonitorIndex(), c.from);
        const PixelSize diff = e.diff;
        const int32_t along = c.dx ? diff.width : diff.height;

        const PixelBounds start = f.window.OuterBounds();
        const CaptureSource startHole = Hole(f);
        // Until the whole frame is past the edge, and a little further.
        const int presses = (c.dx ? outer.width : outer.height) + 60;
        int scaleChanges = 0, wrong = 0;
        std::string firstWrong;
        auto press = [&](int16_t code, int dx, int dy) {
            const CaptureSource before = Hole(f);
            const int dpiBefore = f.logic.GetScale().Dpi();
            f.commands.KeyCommand(code, 0);
            const CaptureSource after = Hole(f);
            const int movedAlong = dx ? (after.x - before.x) * dx : (after.y - before.y) * dy;
            const int movedAcross = dx ? after.y - before.y : after.x - before.x;
            const bool changed = f.logic.GetScale().Dpi() != dpiBefore;
            scaleChanges += changed;
            const bool right =
                after.width == before.width && after.height == before.height && movedAcross == 0 &&
                (changed ? movedAlong >= 1 && movedAlong <= 1 + along : movedAlong == 1);
            if (!right && wrong++ == 0) {
                firstWrong =
                    ::testing::PrintToString(before) + " -> " + ::testing::PrintToString(after);
            }
        };
        for (int i = 0; i < presses; ++i)
            press(KeyToward(c.dx, c.dy), c.dx, c.dy);
        EXPECT_EQ(wrong, 0) << "presses that moved the hole otherwise, the first " << firstWrong;
        EXPECT_EQ(scaleChanges, 1) << "the frame crosses and changes scale once";
        EXPECT_EQ(f.window.dpiChanges, 1) << "and is not handed back and forth on the way";
        EXPECT_EQ(f.window.MonitorIndex(), c.to);
        EXPECT_EQ(f.logic.GetScale().Dpi(), dpiB);

        // And back by as many presses: the same pixels as at the start.
        scaleChanges = wrong = 0;
        for (int i = 0; i < presses; ++i)
            press(KeyToward(-c.dx, -c.dy), -c.dx, -c.dy);
        EXPECT_EQ(wrong, 0) << "on the way back, the first " << firstWrong;
        EXPECT_EQ(scaleChanges, 1);
        EXPECT_EQ(f.window.dpiChanges, 2);
        EXPECT_EQ(f.window.OuterBounds(), start);
        EXPECT_EQ(Hole(f), startHole);
    }
}

// ---- Shift+arrows

TEST(DeskShiftArrows, EveryPressGrowsTheHoleByOnePixelAndItsCornerStaysPut) {
    for (const Crossing& c : Crossings()) {
        SCOPED_TRACE(Named(c));
        AtTheEdge e(c);
        const int dpiA = e.dpiA, dpiB = e.dpiB;
        const PixelSize outer = e.outer, diff = e.diff;
        // Shift+→ and Shift+↓ grow the frame over its right and bottom edges; toward a monitor
        // on the left or above, Shift+← and Shift+↑ shrink a frame that reaches across until
        // most of it is there.
        const bool grows = c.dx > 0 || c.dy > 0;
        PixelPoint at = BesideTheEdge(c, outer, 10);
        DeskFrame f(e.desk, at, kArea);
        if (!grows) {
            // Reach 40 pixels short of halfway across the edge: still mostly on `from`.
            const PixelSize wide{kArea.width + (c.dx ? 600 : 0), kArea.height + (c.dy ? 600 : 0)};
            const PixelSize o = OuterSizeForCapture(wide, Scale(dpiA), 0, {0, 0});
            at = c.dx ? PixelPoint{c.edge - (o.width / 2 - 40), at.y}
                      : PixelPoint{at.x, c.edge - (o.height / 2 - 40)};
            f.window.SetOuterBounds({at.x, at.y, o.width, o.height});
        }
        ASSERT_EQ(f.window.MonitorIndex(), c.from);
        ASSERT_EQ(f.logic.GetScale().Dpi(), dpiA);

        const PixelBounds start = f.window.OuterBounds();
        const CaptureSource startHole = Hole(f);
        const int16_t code = KeyToward(c.dx, c.dy);
        const int presses = c.dx ? start.width : start.height;
        int scaleChanges = 0, wrong = 0, cornerShifts = 0;
        std::string firstWrong;
        auto press = [&](int16_t k, int sign) {
            const CaptureSource before = Hole(f);
            const int dpiBefore = f.logic.GetScale().Dpi();
            f.commands.KeyCommand(k, kShift);
            const CaptureSource after = Hole(f);
            const bool changed = f.logic.GetScale().Dpi() != dpiBefore;
            scaleChanges += changed;
            const int grew = c.dx ? after.width - before.width : after.height - before.height;
            const int across = c.dx ? after.height - before.height : after.width - before.width;
            const int shiftX = after.x - before.x, shiftY = after.y - before.y;
            // At 150 % the layout measures every hole's height even: there a press grows it by 0
            // or 2 pixels in turn, one on average, never the other way.
            const bool evenHeights = c.dy && (dpiBefore == 144 || f.logic.GetScale().Dpi() == 144);
            const bool growsRight =
                evenHeights ? grew * sign >= 0 && grew * sign <= 2 : grew == sign;
            const bool cornerRight =
                changed ? std::abs(shiftX) <= diff.width && std::abs(shiftY) <= diff.height
                        : shiftX == 0 && shiftY == 0;
            cornerShifts += shiftX != 0 || shiftY != 0;
            if (!(growsRight && across == 0 && cornerRight) && wrong++ == 0) {
                firstWrong =
                    ::testing::PrintToString(before) + " -> " + ::testing::PrintToString(after);
            }
        };
        int taken = 0;
        for (; taken < presses && f.window.MonitorIndex() == c.from; ++taken)
            press(code, grows ? 1 : -1);
        // Some way further.
        for (int i = 0; i < 40; ++i, ++taken)
            press(code, grows ? 1 : -1);
        EXPECT_EQ(wrong, 0) << "presses that sized the hole otherwise, the first " << firstWrong;
        EXPECT_EQ(scaleChanges, 1);
        EXPECT_EQ(f.window.dpiChanges, 1);
        EXPECT_LE(cornerShifts, 1);
        EXPECT_EQ(f.window.MonitorIndex(), c.to);
        EXPECT_EQ(f.logic.GetScale().Dpi(), dpiB);

        // And back by as many presses the other way: the same pixels as at the start.
        scaleChanges = wrong = cornerShifts = 0;
        for (int i = 0; i < taken; ++i)
            press(KeyToward(-c.dx, -c.dy), grows ? -1 : 1);
        EXPECT_EQ(wrong, 0) << "on the way back, the first " << firstWrong;
        EXPECT_EQ(scaleChanges, 1);
        if (c.dy && (dpiA == 144 || dpiB == 144)) {
            // Heights at 150 % are even: the crossing press rounds the hole's height to one, and
            // the way back crosses at another press. The nearest that holds: its width and its
            // left edge exactly; its top, its height and the frame's within that rounding.
            const PixelBounds end = f.window.OuterBounds();
            const CaptureSource hole = Hole(f);
            EXPECT_EQ(end.left, start.left);
            EXPECT_EQ(end.width, start.width);
            EXPECT_NEAR(end.top, start.top, 1);
            EXPECT_NEAR(end.height, start.height, 2);
            EXPECT_EQ(hole.width, startHole.width);
            EXPECT_EQ(hole.x, startHole.x);
            EXPECT_NEAR(hole.y, startHole.y, 1);
            EXPECT_NEAR(hole.height, startHole.height, 2);
        } else {
            EXPECT_EQ(f.window.OuterBounds(), start);
            EXPECT_EQ(Hole(f), startHole);
        }
    }
}

// ---- Resizing by an edge or a corner with the mouse

// The point of a border zone where a press takes it: just inside the frame's outer edge.
PixelPoint GripOf(DragZone zone, const PixelBounds& b) {
    using enum DragZone;
    const int32_t midX = b.left + b.width / 2, midY = b.top + b.height / 2;
    const int32_t leftX = b.left + 1, rightX = b.left + b.width - 2;
    const int32_t topY = b.top + 1, bottomY = b.top + b.height - 2;
    switch (zone) {
        case TopLeft: return {leftX, topY};
        case Top: return {midX, topY};
        case TopRight: return {rightX, topY};
        case Right: return {rightX, midY};
        case BottomRight: return {rightX, bottomY};
        case Bottom: return {midX, bottomY};
        case BottomLeft: return {leftX, bottomY};
        default: return {leftX, midY};
    }
}

// The zones whose held edge goes the way across: an edge and its two corners.
std::vector<DragZone> ZonesToward(int dx, int dy) {
    using enum DragZone;
    if (dx > 0) return {Right, TopRight, BottomRight};
    if (dx < 0) return {Left, TopLeft, BottomLeft};
    if (dy > 0) return {Bottom, BottomLeft, BottomRight};
    return {Top, TopLeft, TopRight};
}

// The outer edge a zone holds along the way across.
int32_t HeldEdge(const PixelBounds& b, int dx, int dy) {
    if (dx) return dx > 0 ? b.left + b.width : b.left;
    return dy > 0 ? b.top + b.height : b.top;
}

TEST(DeskEdgeResize, TheHeldEdgeFollowsThePointerAcrossAndTheHolesOtherEdgesStay) {
    for (const Crossing& c : Crossings()) {
        for (const DragZone zone : ZonesToward(c.dx, c.dy)) {
            for (const int step : {1, 7, 60}) {
                SCOPED_TRACE(Named(c)
                             << ", zone " << static_cast<int>(zone) << ", steps of " << step);
                AtTheEdge e(c);
                const int dpiB = e.dpiB;
                const PixelSize diff = e.diff;
                DeskFrame f(e.desk, BesideTheEdge(c, e.outer, 10), kArea);
                ASSERT_EQ(f.window.MonitorIndex(), c.from);
                const PixelBounds start = f.window.OuterBounds();
                const CaptureSource startHole = Hole(f);

                const PixelPoint press = GripOf(zone, start);
                f.window.pointer = press;
                f.logic.OnSurfaceMouseDown(press.x, press.y);
                ASSERT_EQ(f.logic.DragMode(), zone);
                const int32_t grip = (c.dx ? press.x : press.y) - HeldEdge(start, c.dx, c.dy);

                // The hole's edges that the drag does not hold, as x, y, right, bottom.
                auto unheld = [&](const CaptureSource& h) {
                    std::vector<int32_t> edges;
                    if (c.dx <= 0) edges.push_back(h.x + h.width);
                    if (c.dx >= 0) edges.push_back(h.x);
                    if (c.dy <= 0) edges.push_back(h.y + h.height);
                    if (c.dy >= 0) edges.push_back(h.y);
                    return edges;
                };
                int worstGrip = 0, scaleChanges = 0, shifts = 0, wrong = 0;
                std::string firstWrong;
                auto dragTo = [&](int32_t travel) {
                    const PixelPoint p{press.x + c.dx * travel, press.y + c.dy * travel};
                    const CaptureSource before = Hole(f);
                    const int dpiBefore = f.logic.GetScale().Dpi();
                    f.window.pointer = p;
                    f.logic.OnSurfaceMouseMove(p.x, p.y, true);
                    ASSERT_EQ(f.logic.DragMode(), zone) << "the resize ended";
                    const CaptureSource after = Hole(f);
                    const bool changed = f.logic.GetScale().Dpi() != dpiBefore;
                    scaleChanges += changed;
                    const PixelBounds b = f.window.OuterBounds();
                    worstGrip = std::max(
                        worstGrip, std::abs((c.dx ? p.x : p.y) - HeldEdge(b, c.dx, c.dy) - grip));
                    // At 150 % the layout measures every hole's height even: a top or bottom
                    // edge dragged by one pixel moves the hole's other one by a pixel, back and
                    // forth, on one monitor as on two.
                    const int32_t wobble =
                        c.dy && (dpiBefore == 144 || f.logic.GetScale().Dpi() == 144) ? 1 : 0;
                    const std::vector<int32_t> was = unheld(before), now = unheld(after);
                    bool moved = false, tooFar = false;
                    for (size_t i = 0; i < was.size(); ++i) {
                        const int32_t by = std::abs(now[i] - was[i]);
                        moved |= by > wobble;
                        tooFar |= by > std::max(diff.width, diff.height);
                    }
                    shifts += moved;
                    if ((tooFar || (moved && !changed)) && wrong++ == 0) {
                        firstWrong = ::testing::PrintToString(before) + " -> " +
                                     ::testing::PrintToString(after);
                    }
                };
                // Until the frame is mostly on the other monitor and its held edge well past
                // the edge; then back to where the press was.
                const int32_t far = std::abs(c.edge - HeldEdge(start, c.dx, c.dy)) +
                                    (c.dx ? start.width : start.height) + 200;
                int32_t travel = 0;
                while (travel < far) {
                    travel = std::min(far, travel + step);
                    ASSERT_NO_FATAL_FAILURE(dragTo(travel));
                }
                EXPECT_EQ(f.window.MonitorIndex(), c.to) << "the frame ends mostly there";
                EXPECT_EQ(f.logic.GetScale().Dpi(), dpiB);
                EXPECT_EQ(scaleChanges, 1);
                while (travel > 0) {
                    travel = std::max(0, travel - step);
                    ASSERT_NO_FATAL_FAILURE(dragTo(travel));
                }
                f.logic.OnMouseUp();
                EXPECT_LE(worstGrip, 3) << "the held edge left the pointer";
                EXPECT_EQ(wrong, 0) << "the hole's other edges moved, the first " << firstWrong;
                EXPECT_EQ(scaleChanges, 2) << "once each way";
                EXPECT_EQ(f.window.dpiChanges, 2) << "and never handed back and forth";
                EXPECT_LE(shifts, 2);
                EXPECT_EQ(f.window.MonitorIndex(), c.from);
                EXPECT_EQ(f.window.OuterBounds(), start);
                EXPECT_EQ(Hole(f), startHole);
            }
        }
    }
}

}  // namespace
}  // namespace vorik::testing
