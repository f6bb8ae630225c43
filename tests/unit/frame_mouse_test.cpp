#include "frame/frame_mouse.h"

#include <gtest/gtest.h>

#include "frame/frame_logic.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FakeEffects;
using testing::FakeFrameWindow;
using Strings = std::vector<std::string>;
using enum DragZone;
using enum CursorShape;

// The design frame at screen 100,100, 15 twips per pixel.
HoverGeometry Design() {
    return {1500, 1500, 9840, 7905, 120, 120, 9600, 585, 7200, Scale(96)};
}

TEST(HoverZone, ZonesOfTheDesignFrame) {
    struct Case {
        int x, y;
        DragZone zone;
    } cases[] = {
        {103, 363, Left},  // 3 pixels inside the left edge, halfway down
        {752, 363, Right},       {103, 103, TopLeft},     {400, 103, Top},
        {752, 103, TopRight},                                                      // top
        {752, 624, BottomRight}, {400, 624, Bottom},      {103, 624, BottomLeft},  // bottom
        {400, 300, None},  // over the capture area
        {400, 120, None},  // over the title strip
        {99, 300, None},         {757, 300, None},        {400, 628, None},  // outside
        {100, 100, TopLeft},     {756, 627, BottomRight},  // the outer corner pixels themselves
        {103, 116, TopLeft},     {103, 117, Left},  // the top-left corner reaches 16 pixels down
        {115, 103, TopLeft},     {116, 103, TopLeft},     {117, 103, Top},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoverZone(Design(), c.x, c.y), c.zone) << c.x << "," << c.y;
    }
}

TEST(HoverZone, CursorsAndDragSteps) {
    const std::pair<DragZone, CursorShape> shapes[] = {
        {None, Arrow},   {TopLeft, SizeNwSe},     {Top, SizeNs},    {TopRight, SizeNeSw},
        {Right, SizeWe}, {BottomRight, SizeNwSe}, {Bottom, SizeNs}, {BottomLeft, SizeNeSw},
        {Left, SizeWe},  {MoveByTitle, Arrow},
    };
    for (const auto& [zone, shape] : shapes)
        EXPECT_EQ(CursorShapeForZone(zone), shape) << static_cast<int>(zone);
}

TEST(DragBounds, EachZoneMovesItsOwnEdgesFromThePressBounds) {
    // From 100,100 656x527 by 30 across and 20 down; `now` differs from the press bounds only
    // where no zone moves anything, so a dimension the zone does not move is never rewritten.
    const PixelBounds press{100, 100, 656, 527};
    const PixelBounds now{100, 100, 656, 527};
    struct Case {
        DragZone zone;
        PixelBounds want;
    } cases[] = {
        {TopLeft, {130, 120, 626, 507}},
        {Top, {100, 120, 656, 507}},
        {TopRight, {100, 120, 686, 507}},
        {Right, {100, 100, 686, 527}},
        {BottomRight, {100, 100, 686, 547}},
        {Bottom, {100, 100, 656, 547}},
        {BottomLeft, {130, 100, 626, 547}},
        {Left, {130, 100, 626, 527}},
        {None, now},
        {MoveByTitle, {130, 120, 656, 527}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragBounds(c.zone, press, now, 30, 20, 24, 55), c.want)
            << static_cast<int>(c.zone);
    }
}

TEST(DragBounds, MinimumHoldsAndLargeFramesKeepTheirSize) {
    const PixelBounds press{100, 100, 656, 527};
    // Past the minimum: held there, and a left or top edge slides the frame on.
    EXPECT_EQ(DragBounds(Left, press, press, 700, 0, 24, 55), (PixelBounds{800, 100, 24, 527}));
    EXPECT_EQ(DragBounds(Right, press, press, -700, 0, 24, 55), (PixelBounds{100, 100, 24, 527}));
    EXPECT_EQ(DragBounds(Top, press, press, 0, 600, 24, 55), (PixelBounds{100, 700, 656, 55}));
    EXPECT_EQ(DragBounds(Bottom, press, press, 0, -600, 24, 55), (PixelBounds{100, 100, 656, 55}));

    // Wider than 32767 twips at 15 twips per pixel: nothing is squeezed through 16 bits, and
    // the width the bottom edge does not move stays exactly as it is.
    struct Case {
        PixelBounds press;
        DragZone zone;
        int dx, dy;
        PixelBounds want;
    } large[] = {
        {{0, 0, 2400, 1000}, Bottom, 0, 2, {0, 0, 2400, 1002}},
        {{0, 0, 2400, 1000}, Right, 2, 0, {0, 0, 2402, 1000}},
        {{10, 20, 3840, 2160}, TopLeft, -5, -7, {5, 13, 3845, 2167}},
        {{-3000, 0, 3840, 2160}, BottomLeft, 100, 100, {-2900, 0, 3740, 2260}},
    };
    for (const Case& c : large) {
        EXPECT_EQ(DragBounds(c.zone, c.press, c.press, c.dx, c.dy, 24, 55), c.want)
            << static_cast<int>(c.zone);
    }
    // Travel that would overflow 32 bits is held at the limits instead of wrapping.
    PixelBounds far = DragBounds(MoveByTitle, {INT32_MAX - 5, INT32_MIN + 5, 100, 100},
                                 {INT32_MAX - 5, INT32_MIN + 5, 100, 100}, 10, -10, 24, 55);
    EXPECT_EQ(far.left, INT32_MAX);
    EXPECT_EQ(far.top, INT32_MIN);
}

class FrameMouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.logic = &logic;
        window.left = 100, window.top = 100;
        logic.ResizeLayout();
    }
    // A drag on the frame's surface from one client pixel to another, pressed as soon as the
    // pointer got there: the press finds its zone itself.
    void Drag(int fromX, int fromY, int toX, int toY) {
        int x = window.left + fromX, y = window.top + fromY;
        logic.OnSurfaceMouseDown(x, y);
        logic.OnSurfaceMouseMove(x + toX - fromX, y + toY - fromY, true);
        logic.OnMouseUp();
    }

    FakeFrameWindow window;
    FakeEffects effects;
    Options options;
    FrameLogic logic{window};
    Commands commands{logic, window, effects, options};
};

TEST_F(FrameMouseTest, BottomRightCornerGrowsTheFrame) {
    Drag(652, 523, 682, 543);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 100);
    EXPECT_EQ(window.width, 686);
    EXPECT_EQ(window.height, 547);
    EXPECT_EQ(window.caption, L"670x500   (108,139)");
    EXPECT_EQ(logic.DragMode(), None);
}

TEST_F(FrameMouseTest, LeftEdgeFollowsThePointerAndSlidesAtTheMinimum) {
    Drag(3, 300, 103, 300);
    EXPECT_EQ(window.left, 200);
    EXPECT_EQ(window.width, 556);
    Drag(3, 300, 603, 300);  // would leave 4 pixels: held at the minimum, the frame slides
    EXPECT_EQ(window.width, 24);
    EXPECT_EQ(window.left, 800);
}

TEST_F(FrameMouseTest, EachPointerEventSetsTheZoneAndCursorAtOnce) {
    // One walk of the pointer: each event leaves the zone and the cursor of its own point, with
    // nothing in between to bring them up to date.
    enum Event { SurfaceMove, StripMove, Hover, Leave };
    struct Step {
        Event event;
        int x, y;
        DragZone zone;
        CursorShape cursor;
    } steps[] = {
        {SurfaceMove, 103, 363, Left, SizeWe},  // onto the left edge
        {SurfaceMove, 103, 103, TopLeft, SizeNwSe},
        {StripMove, 300, 120, None, Arrow},  // into the title strip
        {Hover, 752, 103, TopRight, SizeNeSw},
        {Hover, 400, 624, Bottom, SizeNs},
        {Leave, 0, 0, None, Arrow},  // off the frame
        {Hover, 752, 624, BottomRight, SizeNwSe},
        {Hover, 400, 300, None, Arrow},  // over the capture area
        {Hover, 752, 363, Right, SizeWe},
        {Hover, 99, 300, None, Arrow},  // just outside
    };
    for (const Step& s : steps) {
        switch (s.event) {
            case SurfaceMove: logic.OnSurfaceMouseMove(s.x, s.y, false); break;
            case StripMove: logic.OnTitleMouseMove(s.x, s.y); break;
            case Hover: logic.OnHover(s.x, s.y); break;
            case Leave: logic.OnPointerLeft(); break;
        }
        EXPECT_EQ(logic.DragMode(), s.zone) << s.x << "," << s.y;
        EXPECT_EQ(window.cursorShape, s.cursor) << s.x << "," << s.y;
    }
    EXPECT_EQ(window.OuterBounds(), (PixelBounds{100, 100, 656, 527}));  // moves alone drag nothing
}

TEST_F(FrameMouseTest, APressDragsTheZoneUnderThePressItself) {
    // Whatever the pointer was last seen over, the press finds its own zone: on a zone it drags
    // at once, off the band nothing.
    struct Case {
        int seenX, seenY;    // the last hover before the press
        int pressX, pressY;  // then pressed, and moved by 30, 20
        PixelBounds want;
    } cases[] = {
        {400, 300, 752, 623, {100, 100, 686, 547}},  // seen over the hole, pressed on a corner
        {103, 363, 400, 624, {100, 100, 656, 547}},  // seen on the left edge, pressed on the bottom
        {752, 623, 99, 300, {100, 100, 656, 527}},   // seen on a corner, pressed outside
        {752, 623, 752, 623, {100, 100, 686, 547}},  // seen where pressed
    };
    for (const Case& c : cases) {
        SetUp();
        window.width = 656, window.height = 527;
        logic.ResizeLayout();
        logic.OnHover(c.seenX, c.seenY);
        logic.OnSurfaceMouseDown(c.pressX, c.pressY);
        logic.OnSurfaceMouseMove(c.pressX + 30, c.pressY + 20, true);
        EXPECT_EQ(window.OuterBounds(), c.want) << c.pressX << "," << c.pressY;
        logic.OnMouseUp();
    }
}

TEST_F(FrameMouseTest, LockedFrameIsNotResizedOrMovedByTheMouse) {
    commands.KeyCommand(key::F, kShift);
    Drag(652, 523, 682, 543);
    EXPECT_EQ(window.width, 656);
    logic.OnHover(103, 363);
    EXPECT_EQ(window.cursorShape, SizeWe);  // the cursors still change
    logic.OnTitleMouseDown(300, 150);
    EXPECT_EQ(logic.DragMode(), Left);  // no move mode: the zone last seen stays
    logic.OnTitleMouseMove(600, 150);
    EXPECT_EQ(window.left, 100);
    logic.OnMouseUp();
    // The title strip's double-click still maximises and restores, to the locked place and size.
    logic.OnTitleDoubleClick();
    EXPECT_EQ(window.state, WindowState::Maximised);
    logic.OnTitleDoubleClick();
    EXPECT_EQ(window.state, WindowState::Normal);
    EXPECT_EQ(window.OuterBounds(), (PixelBounds{100, 100, 656, 527}));
    EXPECT_TRUE(logic.Locked());
}

TEST_F(FrameMouseTest, DragKeepsItsZoneAndEndsWhereThePointerDoes) {
    // Under load the window lags behind the pointer, and hover events (the frame moved under
    // the pointer, the pointer leaving it) come in the middle of the drag where the pointer is
    // over another zone than the one pressed, or off the frame. The pressed zone holds, and the
    // end depends only on where the pointer ends.
    struct Case {
        int fromX, fromY, toX, toY;
        PixelBounds want;
    } cases[] = {
        {300, 3, 300, 43, {100, 140, 656, 487}},     // top edge: the bottom stays put
        {652, 523, 682, 543, {100, 100, 686, 547}},  // bottom-right corner
        {3, 300, 53, 300, {150, 100, 606, 527}},     // left edge
        {3, 3, -17, -7, {80, 90, 676, 537}},         // top-left corner outwards
    };
    for (const Case& c : cases) {
        for (int steps : {1, 3, 10}) {
            SetUp();
            window.width = 656, window.height = 527;
            logic.ResizeLayout();
            int x0 = window.left + c.fromX, y0 = window.top + c.fromY;
            logic.OnSurfaceMouseDown(x0, y0);
            for (int i = 1; i <= steps; ++i) {
                int x = x0 + (c.toX - c.fromX) * i / steps, y = y0 + (c.toY - c.fromY) * i / steps;
                logic.OnHover(window.left + 300, window.top + 300);  // over the capture area
                logic.OnHover(window.left + 652, window.top + 523);  // over another corner
                logic.OnPointerLeft();
                logic.OnSurfaceMouseMove(x, y, true);
            }
            logic.OnSurfaceMouseMove(x0 + c.toX - c.fromX, y0 + c.toY - c.fromY, true);  // again
            EXPECT_EQ(window.OuterBounds(), c.want) << c.fromX << "," << c.fromY << " in " << steps;
            logic.OnMouseUp();
            window.left = 100, window.top = 100;
        }
    }
}

TEST_F(FrameMouseTest, ReleaseOrLostCaptureEndsTheDragInOneMove) {
    logic.OnSurfaceMouseDown(752, 623);
    window.events.clear();
    logic.OnSurfaceMouseMove(782, 643, true);
    // One move sets both dimensions: one layout pass, no width or height set on their own.
    EXPECT_EQ(window.events, (Strings{"bounds", "stop countdown"}));
    logic.OnMouseUp();  // the capture went elsewhere
    logic.OnSurfaceMouseMove(900, 900, true);
    EXPECT_EQ(window.OuterBounds(), (PixelBounds{100, 100, 686, 547}));
    logic.OnTitleMouseDown(300, 110);
    logic.OnMouseUp();
    logic.OnTitleMouseMove(500, 500);
    EXPECT_EQ(window.OuterBounds(), (PixelBounds{100, 100, 686, 547}));
}

TEST_F(FrameMouseTest, TitleStripMovesTheFrameAndFollowsWithTheCaption) {
    logic.OnTitleMouseDown(300, 150);
    EXPECT_EQ(logic.DragMode(), MoveByTitle);
    logic.OnHover(0, 0);
    logic.OnPointerLeft();
    EXPECT_EQ(logic.DragMode(), MoveByTitle);  // a move keeps its mode wherever the pointer is
    logic.OnTitleMouseMove(300 + 3, 150 - 2);
    EXPECT_EQ(window.left, 103);
    EXPECT_EQ(window.top, 98);
    EXPECT_EQ(window.caption, L"640x480   (111,137)");
    logic.OnMouseUp();
    EXPECT_EQ(logic.DragMode(), None);
    logic.OnTitleMouseMove(900, 900);  // no button: only the caption follows
    EXPECT_EQ(window.left, 103);
}

TEST_F(FrameMouseTest, DoubleClickMaximisesAndRestoresTheKeptBounds) {
    logic.OnTitleDoubleClick();
    EXPECT_EQ(window.state, WindowState::Maximised);
    EXPECT_FLOAT_EQ(logic.RestoreBounds().left, 1500);
    EXPECT_EQ(logic.RestoreBounds().top, 1500);
    EXPECT_FLOAT_EQ(logic.RestoreBounds().width, 9840);
    window.left = window.top = 0, window.width = 1280, window.height = 1024;  // as maximised
    logic.OnTitleMouseDown(300, 150);
    logic.OnTitleMouseMove(900, 150);  // a maximised frame is not moved by its strip
    EXPECT_EQ(window.left, 0);
    logic.OnMouseUp();
    logic.OnTitleDoubleClick();
    EXPECT_EQ(window.state, WindowState::Normal);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 100);
    EXPECT_EQ(window.width, 656);
    EXPECT_EQ(window.height, 527);
}

TEST_F(FrameMouseTest, RestoreWithNothingKeptLeavesAUsableFrame) {
    // Maximised by the system, or started maximised from a file with empty restore lines.
    struct Case {
        int normalWidth, normalHeight;  // the window's own normal place
        int wantWidth, wantHeight;
    } cases[] = {{300, 200, 300, 200}, {0, 0, 656, 527}, {10, 527, 656, 527}};
    for (const Case& c : cases) {
        window.state = WindowState::Maximised;
        window.normalBounds = {0, 0, c.normalWidth, c.normalHeight};
        logic.OnTitleDoubleClick();
        EXPECT_EQ(window.state, WindowState::Normal);
        EXPECT_EQ(window.width, c.wantWidth) << c.normalWidth;
        EXPECT_EQ(window.height, c.wantHeight) << c.normalWidth;
    }
}

TEST_F(FrameMouseTest, TitleButtonsActOnlyWhileLit) {
    EXPECT_EQ(logic.TitleButtonWidth(), 515);
    logic.OnButtonsMouseUp(100);  // no highlight yet
    EXPECT_EQ(window.state, WindowState::Normal);
    logic.OnButtonsMouseMove(600);
    EXPECT_TRUE(window.highlightVisible);
    EXPECT_EQ(window.highlight, (Box{515, 0, 515, 345}));
    logic.OnButtonsMouseUp(600);
    EXPECT_EQ(window.state, WindowState::Maximised);
    logic.OnPictureMouseMove();
    EXPECT_FALSE(window.highlightVisible);
    logic.OnTitleDoubleClick();

    logic.OnButtonsMouseMove(100);
    logic.OnButtonsMouseUp(100);
    EXPECT_EQ(window.state, WindowState::Minimised);
    window.state = WindowState::Normal;
    logic.OnButtonsMouseMove(1200);
    logic.OnButtonsMouseUp(1200);
    EXPECT_EQ(window.closeRequests, 1);

    commands.KeyCommand(key::F, kShift);  // locked: the buttons do nothing
    logic.OnButtonsMouseMove(100);
    logic.OnButtonsMouseUp(100);
    EXPECT_EQ(window.state, WindowState::Normal);
}

// A screen reader's press needs no highlight, but locked mode refuses it as it refuses a click.
TEST_F(FrameMouseTest, TitleButtonPressedWithoutThePointer) {
    EXPECT_FALSE(window.highlightVisible);
    EXPECT_TRUE(logic.PressTitleButton(1));
    EXPECT_EQ(window.state, WindowState::Maximised);
    EXPECT_TRUE(logic.PressTitleButton(1));
    EXPECT_EQ(window.state, WindowState::Normal);
    EXPECT_TRUE(logic.PressTitleButton(0));
    EXPECT_EQ(window.state, WindowState::Minimised);
    window.state = WindowState::Normal;
    EXPECT_FALSE(logic.PressTitleButton(3));
    EXPECT_FALSE(logic.PressTitleButton(-1));

    commands.KeyCommand(key::F, kShift);  // locked
    for (int b : {0, 1, 2}) EXPECT_FALSE(logic.PressTitleButton(b)) << b;
    EXPECT_EQ(window.state, WindowState::Normal);
    EXPECT_EQ(window.closeRequests, 0);
    commands.KeyCommand(key::F, kShift);
    EXPECT_TRUE(logic.PressTitleButton(2));
    EXPECT_EQ(window.closeRequests, 1);
}

TEST_F(FrameMouseTest, ButtonsAreThirdsOfThePictureAtEveryScale) {
    logic.ApplyDisplayScale(true, Scale(144));
    EXPECT_EQ(logic.TitleButtonWidth(), 515);
    logic.OnButtonsMouseMove(1100);
    EXPECT_EQ(window.highlight, (Box{1030, 0, 515, 345}));
}

}  // namespace
}  // namespace vorik
