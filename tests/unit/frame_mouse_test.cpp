#include "frame/frame_mouse.h"

#include <gtest/gtest.h>

#include "frame/frame_logic.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FakeCommands;
using testing::FakeFrameWindow;
using Strings = std::vector<std::string>;

// The design frame at screen 100,100, 15 twips per pixel.
HoverGeometry Design() {
    return {1500, 1500, 9840, 7905, 120, 120, 9600, 585, 7200, 15, 15};
}

TEST(HoverZone, ZonesOfTheDesignFrame) {
    struct Case {
        int x, y;
        int16_t zone;
    } cases[] = {
        {103, 363, 8},                                // 3 pixels inside the left edge, halfway down
        {752, 363, 4},                                // right edge
        {103, 103, 1}, {400, 103, 2}, {752, 103, 3},  // top corners and edge
        {752, 624, 5}, {400, 624, 6}, {103, 624, 7},  // bottom corners and edge
        {400, 300, 0},                                // over the capture area
        {400, 120, 0},                                // over the title strip
        {99, 300, 0},  {757, 300, 0}, {400, 628, 0},  // outside
        {100, 100, 1}, {756, 627, 5},                 // the outer corner pixels themselves
        {103, 116, 1}, {103, 117, 8},                 // the top-left corner reaches 16 pixels down
        {115, 103, 1}, {116, 103, 1}, {117, 103, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoverZone(Design(), c.x, c.y), c.zone) << c.x << "," << c.y;
    }
}

TEST(HoverZone, CursorsAndDragSteps) {
    const int shapes[] = {0, 8, 7, 6, 9, 8, 7, 6, 9};
    for (int16_t zone = 0; zone <= 8; ++zone)
        EXPECT_EQ(CursorShapeForZone(zone), shapes[zone]);
    EXPECT_EQ(CursorShapeForZone(kMoveByTitle), 0);

    // By 30 twips across and 45 down: left, top, width, height, and the anchor's moves.
    struct Case {
        int16_t zone;
        float dLeft, dTop, dWidth, dHeight;
        bool anchorX, anchorY;
    } cases[] = {
        {1, 30, 45, -30, -45, false, false}, {2, 0, 45, 0, -45, false, false},
        {3, 0, 45, 30, -45, true, false},    {4, 0, 0, 30, 0, true, false},
        {5, 0, 0, 30, 45, true, true},       {6, 0, 0, 0, 45, false, true},
        {7, 30, 0, -30, 45, false, true},    {8, 30, 0, -30, 0, false, false},
        {0, 0, 0, 0, 0, false, false},       {kMoveByTitle, 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        DragStep s = DragStepFor(c.zone, 30, 45);
        EXPECT_EQ(s.dLeft, c.dLeft) << c.zone;
        EXPECT_EQ(s.dTop, c.dTop) << c.zone;
        EXPECT_EQ(s.dWidth, c.dWidth) << c.zone;
        EXPECT_EQ(s.dHeight, c.dHeight) << c.zone;
        EXPECT_EQ(s.anchorX, c.anchorX) << c.zone;
        EXPECT_EQ(s.anchorY, c.anchorY) << c.zone;
    }
}

class FrameMouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.logic = &logic;
        window.left = 100, window.top = 100;
        logic.ResizeLayout();
    }
    // A drag on the frame's surface from one client pixel to another, after the hover tick
    // that finds the zone under the pointer.
    void Drag(int fromX, int fromY, int toX, int toY) {
        logic.OnHoverTick(window.left + fromX, window.top + fromY);
        logic.OnSurfaceMouseDown(fromX * 15.0f, fromY * 15.0f);
        int startLeft = window.left, startTop = window.top;
        // Client coordinates move with the window when the left or top edge follows.
        logic.OnSurfaceMouseMove((toX - (window.left - startLeft)) * 15.0f,
                                 (toY - (window.top - startTop)) * 15.0f, true);
        logic.OnMouseUp();
    }

    FakeFrameWindow window;
    FakeCommands commands;
    Options options;
    FrameLogic logic{window, commands, options};
};

TEST_F(FrameMouseTest, BottomRightCornerGrowsTheFrame) {
    Drag(652, 523, 682, 543);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 100);
    EXPECT_EQ(window.width, 686);
    EXPECT_EQ(window.height, 547);
    EXPECT_EQ(window.caption, L"670x500   (108,139)");
    EXPECT_EQ(logic.DragMode(), 0);
}

TEST_F(FrameMouseTest, LeftEdgeFollowsThePointerAndSlidesAtTheMinimum) {
    Drag(3, 300, 103, 300);
    EXPECT_EQ(window.left, 200);
    EXPECT_EQ(window.width, 556);
    Drag(3, 300, 603, 300);  // would leave 4 pixels: held at the minimum, the frame slides
    EXPECT_EQ(window.width, 24);
    EXPECT_EQ(window.left, 800);
}

TEST_F(FrameMouseTest, HoverSetsTheCursorAndNoZoneMeansNoDrag) {
    logic.OnHoverTick(103, 363);
    EXPECT_EQ(window.cursorShape, 9);
    logic.OnHoverTick(400, 300);
    EXPECT_EQ(window.cursorShape, 0);
    logic.OnSurfaceMouseDown(45, 45);
    logic.OnSurfaceMouseMove(500, 500, true);
    EXPECT_EQ(window.width, 656);
    EXPECT_EQ(window.left, 100);
}

TEST_F(FrameMouseTest, LockedFrameIsNotResizedOrMovedByTheMouse) {
    logic.KeyCommand(key::F, kShift);
    Drag(652, 523, 682, 543);
    EXPECT_EQ(window.width, 656);
    logic.OnHoverTick(103, 363);
    EXPECT_EQ(window.cursorShape, 9);  // the cursors still change
    logic.OnTitleMouseDown(300, 150);
    EXPECT_EQ(logic.DragMode(), 8);  // no move mode: the zone of the last tick stays
    logic.OnTitleMouseMove(600, 150);
    EXPECT_EQ(window.left, 100);
}

TEST_F(FrameMouseTest, TitleStripMovesTheFrameAndFollowsWithTheCaption) {
    logic.OnTitleMouseDown(300, 150);
    EXPECT_EQ(logic.DragMode(), kMoveByTitle);
    logic.OnHoverTick(0, 0);
    EXPECT_EQ(logic.DragMode(), kMoveByTitle);  // a move keeps its mode through the tick
    logic.OnTitleMouseMove(300 + 45, 150 - 30);
    EXPECT_EQ(window.left, 103);
    EXPECT_EQ(window.top, 98);
    EXPECT_EQ(window.caption, L"640x480   (111,137)");
    logic.OnMouseUp();
    EXPECT_EQ(logic.DragMode(), 0);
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
    EXPECT_EQ(commands.calls, Strings{"exit"});

    logic.KeyCommand(key::F, kShift);  // locked: the buttons do nothing
    logic.OnButtonsMouseMove(100);
    logic.OnButtonsMouseUp(100);
    EXPECT_EQ(window.state, WindowState::Normal);
}

TEST_F(FrameMouseTest, ButtonWidthIgnoresTheDisplayScale) {
    logic.ApplyDisplayScale(true, 144);
    EXPECT_EQ(logic.TitleButtonWidth(), 515);
    logic.OnButtonsMouseMove(1100);
    EXPECT_EQ(window.highlight, (Box{1030, 0, 515, 517.5f}));
}

}  // namespace
}  // namespace vorik
