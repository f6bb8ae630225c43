#include <gtest/gtest.h>

#include "capture/capture_math.h"
#include "frame/frame_logic.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FakeCommands;
using testing::FakeFrameWindow;
using Strings = std::vector<std::string>;

class CaptureCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.logic = &logic;
        commands.window = &window;
        logic.ResizeLayout();
        window.events.clear();
    }
    FakeFrameWindow window;
    FakeCommands commands;
    Options options;
    FrameLogic logic{window, commands, options};
};

TEST_F(CaptureCommandTest, StepsFollowTheOptionsAndLogMode) {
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
        commands.calls.clear();
        options.playSound = c.playSound, options.showViewer = c.showViewer;
        logic.SetLogMode(static_cast<int16_t>(c.logMode));
        logic.KeyCommand(key::C, kCtrl);
        EXPECT_EQ(commands.calls, c.calls);
    }
}

TEST_F(CaptureCommandTest, AFailedScreenCopyHandsNothingOn) {
    // The capture image still holds the previous capture: no step after the capture may take it.
    options.playSound = true, options.showViewer = true;
    logic.SetLogMode(1);
    commands.captureResult = false;
    struct Case {
        int16_t key;
        Strings calls;
    } cases[] = {
        {key::C, {"sound", "capture 2"}},  // no clipboard, viewer or log save
        {key::S, {"capture 2"}},           // no viewer, no save dialog
    };
    for (const Case& c : cases) {
        commands.calls.clear();
        logic.KeyCommand(c.key, kCtrl);
        EXPECT_EQ(commands.calls, c.calls) << c.key;
    }

    commands.calls.clear();
    logic.KeyCommand(key::T, kCtrl);
    for (int i = 0; i < 5; ++i)
        logic.CountdownTick();
    EXPECT_EQ(commands.calls, (Strings{"capture 2"}));
    EXPECT_FALSE(window.countdownOn);  // over all the same: a failure does not make it repeat

    // The next capture that succeeds goes everywhere again.
    commands.captureResult = true;
    commands.calls.clear();
    logic.KeyCommand(key::C, kCtrl);
    EXPECT_EQ(commands.calls, (Strings{"sound", "capture 2", "clipboard", "viewer", "log save"}));
}

TEST(CaptureFailureNotice, TellsTheFirstFailureOfEachStreak) {
    CaptureFailureNotice notice;
    struct Step {
        bool captured, tells;
    } steps[] = {
        {true, false}, {false, true}, {false, false}, {false, false},  // C held on a locked screen
        {true, false}, {true, false},                                  // unlocked
        {false, true}, {true, false}, {false, true},                   // each streak told anew
    };
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(notice.Tells(s.captured), s.tells) << "step " << i;
        ++i;
    }
}

TEST(CaptureMath, Dib24RowsArePaddedToFourBytes) {
    struct Case {
        int32_t width, height;
        size_t rowBytes, pixelBytes;
    } cases[] = {
        {1, 1, 4, 4},
        {2, 3, 8, 24},
        {3, 1, 12, 12},
        {4, 2, 12, 24},
        {5, 1, 16, 16},
        {637, 480, 1912, 917760},
        {640, 480, 1920, 921600},
        // The largest that the header's 32-bit size can still describe, with the header.
        {1, 1073741813, 4, 4294967252u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dib24LayoutFor(c.width, c.height), (Dib24Layout{c.rowBytes, c.pixelBytes}))
            << c.width << "x" << c.height;
    }
    for (auto [w, h] : {std::pair{0, 1},
                        {1, 0},
                        {-1, 5},
                        {5, -1},
                        {1, 1073741814},
                        {65536, 65536},
                        {INT32_MAX, INT32_MAX}}) {
        EXPECT_EQ(Dib24LayoutFor(w, h), std::nullopt) << w << "x" << h;
    }
    // A BMP file holds 54 bytes of headers: the largest a DIB can hold is too large for it.
    EXPECT_TRUE(Dib24LayoutFor(1, 1073741810, 54));
    EXPECT_EQ(Dib24LayoutFor(1, 1073741813, 54), std::nullopt);
    // 32 bits would wrap round to a small file for this one: 65536 x 21846 x 3 is 4295098368.
    EXPECT_EQ(Dib24LayoutFor(65536, 21846, 54), std::nullopt);
}

TEST_F(CaptureCommandTest, CountdownShowsTheSecondsThenCapturesWithTheKeptShift) {
    options.showViewer = true;
    logic.SetLogMode(1);  // the timed capture never saves to the log
    logic.KeyCommand(key::T, kShift);
    EXPECT_TRUE(window.countdownOn);
    EXPECT_EQ(window.caption, L"640x480   (8,39)");  // untouched for the first second
    for (const wchar_t* text : {L"4 秒前", L"3 秒前", L"2 秒前", L"1 秒前"}) {
        logic.CountdownTick();
        EXPECT_EQ(window.caption, text);
    }
    EXPECT_TRUE(commands.calls.empty());
    window.events.clear();
    logic.CountdownTick();
    EXPECT_FALSE(window.countdownOn);
    EXPECT_EQ(window.caption, L"640x480   (8,39)");
    // Off first, a full layout pass, then the capture: no sound, no log save.
    EXPECT_EQ(window.events,
              (Strings{"stop countdown", "stop countdown", "capture 1", "clipboard", "viewer"}));
}

TEST_F(CaptureCommandTest, TAgainRestartsTheCountWithTheNewShift) {
    logic.KeyCommand(key::T, kShift);
    logic.CountdownTick();
    logic.CountdownTick();
    EXPECT_EQ(window.caption, L"3 秒前");
    logic.KeyCommand(key::T, kCtrl);
    for (int i = 0; i < 4; ++i)
        logic.CountdownTick();
    EXPECT_EQ(window.caption, L"1 秒前");
    EXPECT_TRUE(commands.calls.empty());
    logic.CountdownTick();
    EXPECT_EQ(commands.calls, (Strings{"capture 2", "clipboard", "viewer"}));
}

TEST_F(CaptureCommandTest, AResizeCancelsAndAMoveDoesNot) {
    logic.KeyCommand(key::T, 0);
    logic.CountdownTick();
    logic.KeyCommand(key::Right, 0);  // a move rewrites the caption, the count goes on
    EXPECT_TRUE(window.countdownOn);
    EXPECT_EQ(window.caption, L"640x480   (9,39)");
    logic.CountdownTick();
    EXPECT_EQ(window.caption, L"3 秒前");
    logic.KeyCommand(key::Right, kShift);  // a resize: the layout pass switches the timer off
    EXPECT_FALSE(window.countdownOn);
    EXPECT_EQ(window.caption, L"641x480   (9,39)");
}

TEST(CaptureMath, SourceIsTheHoleOnTheScreen) {
    CaptureRect design{8, 39, 648, 519};
    EXPECT_EQ(CaptureSourceFor(design, {0, 0, 656, 527}), (CaptureSource{8, 39, 640, 480}));
    EXPECT_EQ(CaptureSourceFor(design, {100, 50, 656, 527}), (CaptureSource{108, 89, 640, 480}));
    EXPECT_EQ(CaptureSourceFor(design, {-100, -1, 656, 527}), (CaptureSource{-92, 38, 640, 480}));
}

TEST(CaptureMath, CursorLandsWithItsHotSpotOnTheMouse) {
    CaptureSource s{108, 89, 640, 480};
    EXPECT_EQ(CursorImageOrigin({300, 200}, {0, 0}, s), (PixelPoint{192, 111}));
    EXPECT_EQ(CursorImageOrigin({300, 200}, {4, 8}, s), (PixelPoint{188, 103}));  // an I-beam
    EXPECT_TRUE(DrawsCursor(1));
    for (int16_t shift : {0, 2, 3, 4, 5, 7})
        EXPECT_FALSE(DrawsCursor(shift)) << shift;
}

}  // namespace
}  // namespace vorik
