// The key dispatch and the commands' steps, on the frame's window double and a double of the
// effects.
#include "app/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "capture/capture_math.h"
#include "frame/frame_layout.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FakeEffects;
using testing::FakeFrameWindow;
using Strings = std::vector<std::string>;

class CommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.logic = &logic;
        effects.window = &window;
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
    FakeEffects effects;
    Options options;
    FrameLogic logic{window};
    Commands commands{logic, window, effects, options};
};

TEST_F(CommandsTest, DispatchRowsAndTheirClamp) {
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
        {key::P, kCtrl, {"capture 2", "viewer", "print"}, true},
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
        auto& [w, cmds, o, l, keys] = f;
        l.ResizeLayout();
        w.width = 20, w.height = 50;
        keys.KeyCommand(c.key, c.shift);
        EXPECT_EQ(cmds.calls, c.calls);
        EXPECT_EQ(w.width == 24 && w.height == 55, c.clamps);
    }
}

// The captures that fill the clipboard empty it in the same opening; the others empty it alone.
TEST_F(CommandsTest, OnlyTheCapturesThatFillTheClipboardLeaveItsEmptyingToTheHandOff) {
    for (int16_t k : {key::C, key::S, key::P})
        commands.KeyCommand(k, 0);
    commands.KeyCommand(key::G, 0);
    ASSERT_TRUE(effects.gridCopy);
    effects.gridCopy();
    commands.KeyCommand(key::T, 0);
    for (int tick = 0; tick < 5; ++tick)
        commands.CountdownTick();
    EXPECT_EQ(effects.handOffs, (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(CommandsTest, RowsThatEndWithoutTheClamp) {
    MakeTooSmall();
    commands.SetLogMode(1);
    effects.logResult = false;  // log mode found no free file name
    commands.KeyCommand(key::C, 0);
    effects.printResult = false;  // print dialog cancelled
    commands.KeyCommand(key::P, 0);
    effects.askResult = false;  // Home answered No
    commands.KeyCommand(key::Home, 0);
    // The log's failure shows the options window, for another prefix.
    EXPECT_EQ(effects.calls, (Strings{"sound", "capture 0", "clipboard", "viewer", "log save",
                                      "options", "capture 0", "viewer", "print", "ask"}));
    EXPECT_EQ(window.width, 20);
    EXPECT_EQ(window.height, 50);
    EXPECT_EQ(window.left, 0);
}

TEST_F(CommandsTest, OptionsRowMinimisesAroundTheWindowThenRefreshes) {
    window.left = 30;
    commands.KeyCommand(key::W, 0);
    // Minimising and restoring each end a countdown, as every WM_SIZE does; the icon-sized
    // window of a minimised frame is not laid out.
    EXPECT_EQ(window.events,
              (Strings{"minimise", "stop countdown", "options", "state", "stop countdown"}));
    EXPECT_EQ(window.state, WindowState::Normal);
    EXPECT_EQ(window.caption, L"640x480   (38,39)");
    EXPECT_EQ(window.width, 656);
}

// The options window may move the frame without a layout pass; whichever way it was opened, the
// strip shows the new place once it is closed.
TEST_F(CommandsTest, ThePlaceChangedInTheOptionsWindowReachesTheCaption) {
    struct Case {
        const char* how;
        int16_t key;
        bool logFull;
    } cases[] = {
        {"W", key::W, false},
        {"O", key::O, false},
        {"C in log mode with no free name", key::C, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        testing::FrameUnderTest f;
        auto& [w, cmds, o, l, keys] = f;
        l.ResizeLayout();
        keys.SetLogMode(c.logFull ? 1 : 0);
        cmds.logResult = !c.logFull;
        // The position change: normal again, then the move.
        cmds.insideDialog = [&l] { l.RequestPlace(208, 139, {{0, 0, 1280, 1024}}, nullptr); };
        keys.KeyCommand(c.key, 0);
        EXPECT_EQ(w.caption, L"640x480   (208,139)");
    }
}

TEST_F(CommandsTest, EveryStateChangeCancelsACountdownAndShowsTheGeometry) {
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
        auto& [w, cmds, o, l, keys] = f;
        w.left = 30;
        l.ResizeLayout();
        keys.KeyCommand(key::T, 0);
        keys.CountdownTick(), keys.CountdownTick(), keys.CountdownTick();
        ASSERT_TRUE(w.countdownOn);
        ASSERT_EQ(w.caption, L"2 秒前");
        for (WindowState s : c.states)
            w.SetState(s);
        EXPECT_EQ(w.countdownOn, c.countdownLeft);
        EXPECT_EQ(w.caption, c.caption);
        EXPECT_TRUE(cmds.calls.empty()) << "no capture while a state changes";
    }
}

TEST_F(CommandsTest, HomeAnsweredYesMovesToTheCorner) {
    window.left = 200, window.top = 150;
    logic.UpdateCaption();
    commands.KeyCommand(key::Home, 0);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.events, (Strings{"ask", "top", "left"}));
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    EXPECT_EQ(logic.Numbers().left, 8);
}

TEST_F(CommandsTest, ClampNestsTheLayoutPassThatStopsAJustStartedCountdown) {
    MakeTooSmall();
    commands.KeyCommand(key::T, 0);
    EXPECT_TRUE(AtMinimum());
    ASSERT_LT(IndexOf("stop countdown"), window.events.size());
    EXPECT_LT(IndexOf("start countdown"), IndexOf("stop countdown"));
    EXPECT_FALSE(window.countdownOn);
    EXPECT_EQ(window.caption, L"8x8   (8,39)");
}

TEST_F(CommandsTest, OnePixelMovesAndResizes) {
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
        auto& [w, cmds, o, l, keys] = f;
        w.left = 100, w.top = 100;
        l.ResizeLayout();
        keys.KeyCommand(c.key, c.shift);
        EXPECT_EQ(w.left, 100 + c.dLeft);
        EXPECT_EQ(w.top, 100 + c.dTop);
        EXPECT_EQ(w.width, 656 + c.dWidth);
        EXPECT_EQ(w.height, 527 + c.dHeight);
        EXPECT_EQ(w.caption,
                  CaptionText(640 + c.dWidth, 480 + c.dHeight, 108 + c.dLeft, 139 + c.dTop));
    }
}

TEST_F(CommandsTest, ShiftLeftAtTheMinimumEndsAtTheMinimum) {
    window.width = 24, window.height = 55;
    logic.ResizeLayout();
    window.events.clear();
    commands.KeyCommand(key::Left, kShift);
    EXPECT_TRUE(AtMinimum());
    // One pixel too narrow (the pass ends early), then the clamp's width and its full pass.
    EXPECT_EQ(window.events, (Strings{"width", "width", "stop countdown"}));
    EXPECT_EQ(window.caption, L"8x8   (8,39)");
}

TEST_F(CommandsTest, LockedModeHoldsTheSizeButNotThePlace) {
    commands.KeyCommand(key::F, kShift);
    ASSERT_TRUE(window.border);
    ASSERT_TRUE(logic.Locked());
    EXPECT_EQ(logic.TitleTextColour(), kBlack);
    std::wstring lockedCaption = window.caption;
    EXPECT_EQ(lockedCaption, L"638x478   (8,39)");  // the border takes a pixel on each side

    commands.KeyCommand(key::Right, kShift);  // widened, then snapped back by its own pass
    EXPECT_EQ(window.width, 656);
    EXPECT_EQ(window.caption, lockedCaption);
    commands.KeyCommand(key::Down, kShift);
    EXPECT_EQ(window.height, 527);

    commands.KeyCommand(key::Right, 0);  // moving still works
    EXPECT_EQ(window.left, 1);
    EXPECT_EQ(window.caption, L"638x478   (9,39)");

    effects.calls.clear();
    commands.KeyCommand(key::O, 0);  // no options window while locked
    commands.KeyCommand(key::W, 0);
    EXPECT_TRUE(effects.calls.empty());
    EXPECT_EQ(window.state, WindowState::Normal);

    commands.KeyCommand(key::F, kShift);
    EXPECT_FALSE(window.border);
    EXPECT_FALSE(logic.Locked());
    EXPECT_EQ(logic.TitleTextColour(), kWhite);
    commands.KeyCommand(key::Right, kShift);  // resizable again
    EXPECT_EQ(window.width, 657);
}

TEST_F(CommandsTest, LockRecordsTheSizeWithTheBorderAdded) {
    window.width = 700, window.height = 40000;  // beyond 16-bit twips: clamped, not overflowed
    commands.KeyCommand(key::F, kShift);
    ASSERT_TRUE(logic.Locked());
    commands.KeyCommand(key::Down, kShift);  // the snap puts back what the lock recorded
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

TEST_F(CommandsTest, RelayDropsTheSignOfTheCode) {
    commands.OnRelayKey(ParseRelayTag(L"-71,3"));
    commands.OnRelayKey(ParseRelayTag(L"67,1"));
    commands.OnRelayKey(ParseRelayTag(L"-32768,0"));  // no positive 16-bit twin: matches no row
    EXPECT_EQ(effects.calls, (Strings{"grid 3", "sound", "capture 1", "clipboard", "viewer"}));
}

TEST_F(CommandsTest, StepsFollowTheOptionsAndLogMode) {
    struct Case {
        bool playSound, showViewer;
        int logMode;
        Strings calls;
    } cases[] = {
        {true, true, 0, {"sound", "capture 2", "clipboard", "viewer"}},
        {false, true, 0, {"capture 2", "clipboard", "viewer"}},
        {true, false, 0, {"sound", "capture 2", "clipboard"}},
        {false, false, 1, {"capture 2", "clipboard", "log save"}},
    };
    for (const Case& c : cases) {
        effects.calls.clear();
        options.playSound = c.playSound, options.showViewer = c.showViewer;
        commands.SetLogMode(static_cast<int16_t>(c.logMode));
        commands.KeyCommand(key::C, kCtrl);
        EXPECT_EQ(effects.calls, c.calls);
    }
}

TEST_F(CommandsTest, AFailedScreenCopyHandsNothingOn) {
    // The capture image still holds the previous capture: no step after the capture may take it.
    options.playSound = true, options.showViewer = true;
    commands.SetLogMode(1);
    effects.captureResult = false;
    struct Case {
        int16_t key;
        Strings calls;
    } cases[] = {
        {key::C, {"sound", "capture 2"}},  // no clipboard, viewer or log save
        {key::S, {"capture 2"}},           // no viewer, no save dialog
        {key::P, {"capture 2"}},           // no viewer, no print dialog
    };
    for (const Case& c : cases) {
        effects.calls.clear();
        commands.KeyCommand(c.key, kCtrl);
        EXPECT_EQ(effects.calls, c.calls) << c.key;
    }

    effects.calls.clear();
    commands.KeyCommand(key::T, kCtrl);
    for (int i = 0; i < 5; ++i)
        commands.CountdownTick();
    EXPECT_EQ(effects.calls, (Strings{"capture 2"}));
    EXPECT_FALSE(window.countdownOn);  // over all the same: a failure does not make it repeat

    // The next capture that succeeds goes everywhere again.
    effects.captureResult = true;
    effects.calls.clear();
    commands.KeyCommand(key::C, kCtrl);
    EXPECT_EQ(effects.calls, (Strings{"sound", "capture 2", "clipboard", "viewer", "log save"}));
}

TEST_F(CommandsTest, CountdownShowsTheSecondsThenCapturesWithTheKeptShift) {
    options.showViewer = true;
    commands.SetLogMode(1);  // the timed capture never saves to the log
    commands.KeyCommand(key::T, kShift);
    EXPECT_TRUE(window.countdownOn);
    EXPECT_EQ(window.caption, L"640x480   (8,39)");  // untouched for the first second
    for (const wchar_t* text : {L"4 秒前", L"3 秒前", L"2 秒前", L"1 秒前"}) {
        commands.CountdownTick();
        EXPECT_EQ(window.caption, text);
    }
    EXPECT_TRUE(effects.calls.empty());
    window.events.clear();
    commands.CountdownTick();
    EXPECT_FALSE(window.countdownOn);
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    // Off first, a full layout pass, then the capture: no sound, no log save.
    EXPECT_EQ(window.events,
              (Strings{"stop countdown", "stop countdown", "capture 1", "clipboard", "viewer"}));
}

// The save and print dialogs run their own message loops, which dispatch the countdown's timer:
// the count holds while one is up, so the end of T neither copies the dialog nor replaces the
// picture that S or P is about to save or print.
TEST_F(CommandsTest, TheCountHoldsWhileADialogIsUpAndGoesOnAfterIt) {
    for (int16_t k : {key::S, key::P}) {
        SCOPED_TRACE(k);
        testing::FrameUnderTest f;
        auto& [w, cmds, o, l, keys] = f;
        l.ResizeLayout();
        keys.KeyCommand(key::T, kShift);
        keys.CountdownTick();
        std::vector<std::wstring> inside;
        cmds.insideDialog = [&] {
            for (int i = 0; i < 8; ++i) {
                keys.CountdownTick();
                inside.push_back(w.caption);
            }
        };
        keys.KeyCommand(k, 0);
        cmds.insideDialog = nullptr;
        EXPECT_EQ(cmds.calls, (Strings{"capture 0", "viewer", k == key::S ? "save" : "print"}));
        EXPECT_EQ(inside, std::vector<std::wstring>(8, L"4 秒前"));
        EXPECT_TRUE(w.countdownOn);
        cmds.calls.clear();
        for (const wchar_t* text : {L"3 秒前", L"2 秒前", L"1 秒前"}) {
            keys.CountdownTick();
            EXPECT_EQ(w.caption, text);
        }
        EXPECT_TRUE(cmds.calls.empty());
        keys.CountdownTick();
        EXPECT_EQ(cmds.calls, (Strings{"capture 1", "clipboard", "viewer"}));
    }
}

TEST_F(CommandsTest, TAgainRestartsTheCountWithTheNewShift) {
    commands.KeyCommand(key::T, kShift);
    commands.CountdownTick();
    commands.CountdownTick();
    EXPECT_EQ(window.caption, L"3 秒前");
    commands.KeyCommand(key::T, kCtrl);
    for (int i = 0; i < 4; ++i)
        commands.CountdownTick();
    EXPECT_EQ(window.caption, L"1 秒前");
    EXPECT_TRUE(effects.calls.empty());
    commands.CountdownTick();
    EXPECT_EQ(effects.calls, (Strings{"capture 2", "clipboard", "viewer"}));
}

TEST_F(CommandsTest, AResizeCancelsAndAMoveDoesNot) {
    commands.KeyCommand(key::T, 0);
    commands.CountdownTick();
    commands.KeyCommand(key::Right, 0);  // a move rewrites the caption, the count goes on
    EXPECT_TRUE(window.countdownOn);
    EXPECT_EQ(window.caption, L"640x480   (9,39)");
    commands.CountdownTick();
    EXPECT_EQ(window.caption, L"3 秒前");
    commands.KeyCommand(key::Right, kShift);  // a resize: the layout pass switches the timer off
    EXPECT_FALSE(window.countdownOn);
    EXPECT_EQ(window.caption, L"641x480   (9,39)");
}

// The hole on the screen is worked out once per capture: the copy takes it, and the grid overlay
// lies over the very area its own copy reads.
TEST_F(CommandsTest, EveryCaptureTakesTheHoleOnTheScreen) {
    window.left = 100, window.top = 50;
    logic.ResizeLayout();
    const CaptureSource hole{108, 89, 640, 480};
    for (int16_t k : {key::C, key::S, key::P}) {
        effects.copiedAreas.clear();
        commands.KeyCommand(k, 0);
        EXPECT_EQ(effects.copiedAreas, std::vector<CaptureSource>{hole}) << k;
    }
    effects.copiedAreas.clear();
    commands.KeyCommand(key::T, 0);
    for (int i = 0; i < 5; ++i)
        commands.CountdownTick();
    EXPECT_EQ(effects.copiedAreas, std::vector<CaptureSource>{hole});

    effects.copiedAreas.clear();
    effects.calls.clear();
    commands.KeyCommand(key::G, kShift);
    EXPECT_EQ(effects.gridArea, hole);
    EXPECT_TRUE(effects.copiedAreas.empty()) << "the overlay has the area copied when it is ready";
    ASSERT_TRUE(effects.gridCopy);
    effects.captureResult = false;
    EXPECT_FALSE(effects.gridCopy());  // the overlay learns of a failed copy
    EXPECT_EQ(effects.copiedAreas, std::vector<CaptureSource>{hole});
    EXPECT_EQ(effects.calls, (Strings{"grid 1", "capture 1"}));
}

// L switches the mode the commands keep, and C reads that same mode: on, off, and on again.
TEST_F(CommandsTest, LogModeIsSwitchedByLAndReadByC) {
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        effects.calls.clear();
        commands.KeyCommand(key::L, 0);
        EXPECT_EQ(effects.logOn, on);
        EXPECT_EQ(commands.LogMode(), on ? 1 : 0);
        commands.KeyCommand(key::C, 0);
        EXPECT_EQ(std::count(effects.calls.begin(), effects.calls.end(), "log save"), on ? 1 : 0);
    }
}

}  // namespace
}  // namespace vorik
