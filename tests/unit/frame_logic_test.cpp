#include "frame/frame_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "frame/frame_layout.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FakeCommands;
using testing::FakeFrameWindow;
using Strings = std::vector<std::string>;

class FrameLogicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.logic = &logic;
        commands.window = &window;
        logic.ResizeLayout();  // the design size: 656 x 527 pixels at 15 twips per pixel
        window.events.clear();
    }
    // A frame smaller than the minimum, as a settings file could restore it.
    void MakeTooSmall() { window.width = 20, window.height = 50; }
    bool AtMinimum() const { return window.width == 24 && window.height == 55; }
    size_t IndexOf(const std::string& event) const {
        auto it = std::find(window.events.begin(), window.events.end(), event);
        return static_cast<size_t>(it - window.events.begin());
    }

    FakeFrameWindow window;
    FakeCommands commands;
    Options options;
    FrameLogic logic{window, commands, options};
};

TEST_F(FrameLogicTest, DesignSizeLayout) {
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    EXPECT_EQ(logic.Numbers().width, 640);
    EXPECT_EQ(logic.Numbers().height, 480);
    EXPECT_EQ(logic.Numbers().left, 8);
    EXPECT_EQ(logic.Numbers().top, 39);
    EXPECT_EQ(logic.Capture(), (CaptureRect{8, 39, 648, 519}));
    EXPECT_EQ(window.shapeWidth, 656);
    EXPECT_EQ(window.shapeHeight, 527);
    EXPECT_EQ(window.shapeHole, logic.Capture());
    EXPECT_EQ(logic.MinWidth(), 360);
    EXPECT_EQ(logic.MinHeight(), 825);
}

TEST_F(FrameLogicTest, PassBelowMinimumChangesNothing) {
    int shapes = window.shapesSet;
    window.left = 100;
    window.width = 23;  // one pixel narrower than the minimum
    logic.ResizeLayout();
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    EXPECT_EQ(logic.Numbers().left, 8);
    EXPECT_EQ(window.shapesSet, shapes);
    EXPECT_EQ(logic.Capture(), (CaptureRect{8, 39, 648, 519}));
    EXPECT_TRUE(window.events.empty()) << "a running countdown must go on";

    window.width = 24, window.height = 55;  // exactly the minimum is laid out
    logic.ResizeLayout();
    EXPECT_EQ(window.caption, L"8x8   (108,39)");
    EXPECT_EQ(logic.Capture(), (CaptureRect{8, 39, 16, 47}));
    EXPECT_EQ(window.events, Strings{"stop countdown"});
}

TEST_F(FrameLogicTest, DispatchRowsAndTheirClamp) {
    struct Case {
        int16_t key, shift;
        Strings calls;
        bool clamps;
    } cases[] = {
        {key::F, 0, {}, true},
        {key::F, kCtrl | kShift, {}, true},
        {key::G, kAlt, {"grid 4"}, true},
        {key::V, kCtrl, {"version"}, true},
        {key::H, 0, {"help", "version"}, true},
        {key::Esc, kShift, {"help"}, true},
        {key::C, kShift, {"sound", "capture 1", "clipboard", "viewer"}, true},
        {key::P, kCtrl, {"print 2"}, true},
        {key::S, kShift, {"capture 1", "viewer", "save"}, true},
        {key::W, 0, {"options"}, true},
        {key::O, kShift, {"options"}, true},
        {key::L, 0, {"log"}, true},
        {key::Home, 0, {"ask"}, true},
        {key::T, kShift, {}, true},
        {0, 0, {}, true},
        {65, kShift, {}, true},  // A has no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " shift " << c.shift);
        testing::FrameUnderTest f;
        auto& [w, cmds, o, l] = f;
        l.ResizeLayout();
        w.width = 20, w.height = 50;
        l.KeyCommand(c.key, c.shift);
        EXPECT_EQ(cmds.calls, c.calls);
        EXPECT_EQ(w.width == 24 && w.height == 55, c.clamps);
    }
}

TEST_F(FrameLogicTest, RowsThatEndWithoutTheClamp) {
    MakeTooSmall();
    logic.SetLogMode(1);
    commands.logResult = false;  // log mode found no free file name
    logic.KeyCommand(key::C, 0);
    commands.printResult = false;  // print dialog cancelled
    logic.KeyCommand(key::P, 0);
    commands.askResult = false;  // Home answered No
    logic.KeyCommand(key::Home, 0);
    EXPECT_EQ(commands.calls,
              (Strings{"sound", "capture 0", "clipboard", "viewer", "log save", "print 0", "ask"}));
    EXPECT_EQ(window.width, 20);
    EXPECT_EQ(window.height, 50);
    EXPECT_EQ(window.left, 0);
}

TEST_F(FrameLogicTest, OptionsRowMinimisesAroundTheWindowThenRefreshes) {
    window.left = 30;
    logic.KeyCommand(key::W, 0);
    // Minimising and restoring each end a countdown, as every WM_SIZE does; the icon-sized
    // window of a minimised frame is not laid out.
    EXPECT_EQ(window.events,
              (Strings{"minimise", "stop countdown", "options", "state", "stop countdown"}));
    EXPECT_EQ(window.state, WindowState::Normal);
    EXPECT_EQ(window.caption, L"640x480   (38,39)");
    EXPECT_EQ(window.width, 656);
}

TEST_F(FrameLogicTest, EveryStateChangeCancelsACountdownAndShowsTheGeometry) {
    struct Case {
        std::vector<WindowState> states;
        bool countdownLeft;
        const wchar_t* caption;
    } cases[] = {
        // Minimised, the copy would be taken far off the screen: no capture ends the count.
        {{WindowState::Minimised}, false, L"640x480   (38,39)"},
        {{WindowState::Minimised, WindowState::Normal}, false, L"640x480   (38,39)"},
        {{WindowState::Maximised}, false, L"1264x977   (8,39)"},
        {{WindowState::Minimised, WindowState::Maximised}, false, L"1264x977   (8,39)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "states " << c.states.size() << " last "
                                          << static_cast<int>(c.states.back()));
        testing::FrameUnderTest f;
        auto& [w, cmds, o, l] = f;
        w.left = 30;
        l.ResizeLayout();
        l.KeyCommand(key::T, 0);
        l.CountdownTick(), l.CountdownTick(), l.CountdownTick();
        ASSERT_TRUE(w.countdownOn);
        ASSERT_EQ(w.caption, L"2 秒前");
        for (WindowState s : c.states)
            w.SetState(s);
        EXPECT_EQ(w.countdownOn, c.countdownLeft);
        EXPECT_EQ(w.caption, c.caption);
        EXPECT_TRUE(cmds.calls.empty()) << "no capture while a state changes";
    }
}

TEST_F(FrameLogicTest, HomeAnsweredYesMovesToTheCorner) {
    window.left = 200, window.top = 150;
    logic.UpdateCaption();
    logic.KeyCommand(key::Home, 0);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.events, (Strings{"ask", "top", "left"}));
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    EXPECT_EQ(logic.Numbers().left, 8);
}

TEST_F(FrameLogicTest, ClampNestsTheLayoutPassThatStopsAJustStartedCountdown) {
    MakeTooSmall();
    logic.KeyCommand(key::T, 0);
    EXPECT_TRUE(AtMinimum());
    ASSERT_LT(IndexOf("stop countdown"), window.events.size());
    EXPECT_LT(IndexOf("start countdown"), IndexOf("stop countdown"));
    EXPECT_FALSE(window.countdownOn);
    EXPECT_EQ(window.caption, L"8x8   (8,39)");
}

TEST_F(FrameLogicTest, OnePixelMovesAndResizes) {
    struct Case {
        int16_t key, shift;
        int dLeft, dTop, dWidth, dHeight;
    } cases[] = {
        {key::Right, 0, 1, 0, 0, 0},      {key::Left, 0, -1, 0, 0, 0},
        {key::Up, 0, 0, -1, 0, 0},        {key::Down, 0, 0, 1, 0, 0},
        {key::Right, kShift, 0, 0, 1, 0}, {key::Left, kShift, 0, 0, -1, 0},
        {key::Up, kShift, 0, 0, 0, -1},   {key::Down, kShift, 0, 0, 0, 1},
        {key::Right, kCtrl, 1, 0, 0, 0},  {key::Right, kCtrl | kShift, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " shift " << c.shift);
        testing::FrameUnderTest f;
        auto& [w, cmds, o, l] = f;
        w.left = 100, w.top = 100;
        l.ResizeLayout();
        l.KeyCommand(c.key, c.shift);
        EXPECT_EQ(w.left, 100 + c.dLeft);
        EXPECT_EQ(w.top, 100 + c.dTop);
        EXPECT_EQ(w.width, 656 + c.dWidth);
        EXPECT_EQ(w.height, 527 + c.dHeight);
        EXPECT_EQ(w.caption,
                  CaptionText(640 + c.dWidth, 480 + c.dHeight, 108 + c.dLeft, 139 + c.dTop));
    }
}

TEST_F(FrameLogicTest, ShiftLeftAtTheMinimumEndsAtTheMinimum) {
    window.width = 24, window.height = 55;
    logic.ResizeLayout();
    window.events.clear();
    logic.KeyCommand(key::Left, kShift);
    EXPECT_TRUE(AtMinimum());
    // One pixel too narrow (the pass ends early), then the clamp's width and its full pass.
    EXPECT_EQ(window.events, (Strings{"width", "width", "stop countdown"}));
    EXPECT_EQ(window.caption, L"8x8   (8,39)");
}

TEST_F(FrameLogicTest, LockedModeHoldsTheSizeButNotThePlace) {
    logic.KeyCommand(key::F, kShift);
    ASSERT_TRUE(window.border);
    ASSERT_TRUE(logic.Locked());
    EXPECT_EQ(logic.TitleTextColour(), kBlack);
    std::wstring lockedCaption = window.caption;
    EXPECT_EQ(lockedCaption, L"638x478   (8,39)");  // the border takes a pixel on each side

    logic.KeyCommand(key::Right, kShift);  // widened, then snapped back by its own pass
    EXPECT_EQ(window.width, 656);
    EXPECT_EQ(window.caption, lockedCaption);
    logic.KeyCommand(key::Down, kShift);
    EXPECT_EQ(window.height, 527);

    logic.KeyCommand(key::Right, 0);  // moving still works
    EXPECT_EQ(window.left, 1);
    EXPECT_EQ(window.caption, L"638x478   (9,39)");

    commands.calls.clear();
    logic.KeyCommand(key::O, 0);  // no options window while locked
    logic.KeyCommand(key::W, 0);
    EXPECT_TRUE(commands.calls.empty());
    EXPECT_EQ(window.state, WindowState::Normal);

    logic.KeyCommand(key::F, kShift);
    EXPECT_FALSE(window.border);
    EXPECT_FALSE(logic.Locked());
    EXPECT_EQ(logic.TitleTextColour(), kWhite);
    logic.KeyCommand(key::Right, kShift);  // resizable again
    EXPECT_EQ(window.width, 657);
}

TEST_F(FrameLogicTest, LockRecordsTheSizeWithTheBorderAdded) {
    window.width = 700, window.height = 40000;  // beyond 16-bit twips: clamped, not overflowed
    logic.KeyCommand(key::F, kShift);
    ASSERT_TRUE(logic.Locked());
    logic.KeyCommand(key::Down, kShift);  // the snap puts back what the lock recorded
    EXPECT_EQ(window.width, 700);
    EXPECT_EQ(window.height, 2184);  // 32767 twips at 15 twips per pixel
}

TEST(RelayTag, Parsing) {
    struct Case {
        const wchar_t* tag;
        int16_t code, shift;
    } cases[] = {
        {L"71,0", 71, 0},
        {L"67,1", 67, 1},
        {L"-71,3", -71, 3},
        {L" 84 , 2", 84, 2},
        {L"71,1,5", 71, 1},
        {L",1", 0, 1},
        {L"x,y", 0, 0},
        {L"99999,1", 0, 1},
        {L"70.5,1", 70, 1},
        {L"37,1.5", 37, 2},
        // A tag without a comma, or with nothing after it: the code with shift 0.
        {L"71", 71, 0},
        {L"71,", 71, 0},
        {L"", 0, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RelayKey key = ParseRelayTag(cases[i].tag);
        EXPECT_EQ(key.code, cases[i].code) << "case " << i;
        EXPECT_EQ(key.shift, cases[i].shift) << "case " << i;
    }
}

TEST_F(FrameLogicTest, RelayDropsTheSignOfTheCode) {
    logic.OnRelay(L"-71,3");
    logic.OnRelay(L"67,1");
    logic.OnRelay(L"-32768,0");  // no positive 16-bit twin: matches no row
    EXPECT_EQ(commands.calls, (Strings{"grid 3", "sound", "capture 1", "clipboard", "viewer"}));
}

TEST_F(FrameLogicTest, DisplayScaleReportAndTitlePicture) {
    logic.ApplyDisplayScale(true, Scale(144));
    EXPECT_EQ(logic.DisplayScalePercent(), 150);
    EXPECT_EQ(logic.DpiReportText(),
              L"SetProcessDPIAware\xFF1ATrue\r\nDPI\xFF1A"
              L"150%");
    // Twips grow with the scale by themselves: the picture keeps its design box.
    EXPECT_EQ(logic.TitleButtonsBox(), (Box{0, 0, 1545, 345}));
}

}  // namespace
}  // namespace vorik
