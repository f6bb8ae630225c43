// The options window's size, place and centring requests, each one call into the frame's logic,
// played on the window double: the layout pass runs nested as on the real window.
#include <gtest/gtest.h>

#include <optional>

#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FrameUnderTest;
using Strings = std::vector<std::string>;

const std::vector<PixelBounds> kScreen{{0, 0, 1280, 1024}};

// The design frame at 0,0, laid out, its events cleared.
struct Requests : ::testing::Test {
    FrameUnderTest t;
    void SetUp() override {
        t.logic.ResizeLayout();
        t.window.events.clear();
    }
    std::function<void()> Hint() {
        return [this] { t.window.events.push_back("hint"); };
    }
};

TEST_F(Requests, SizeChangeReachesTheNewFrameSizeThroughTheLayoutPass) {
    ASSERT_TRUE(t.logic.RequestCaptureSize(320, 240, kScreen));
    // The capture area plus its margins: 8 + 320 + 8 across, 39 + 240 + 8 down.
    EXPECT_EQ(t.window.width, 336);
    EXPECT_EQ(t.window.height, 287);
    // Width and height change in one move, whose layout pass stops a countdown.
    EXPECT_EQ(t.window.events, (Strings{"state", "bounds", "stop countdown"}));
    // The nested passes left the caption and the hole at the size asked for.
    EXPECT_EQ(t.window.caption, L"320x240   (8,39)");
    EXPECT_EQ(t.window.shapeHole, (CaptureRect{8, 39, 328, 279}));
}

TEST_F(Requests, AMaximisedFrameIsMadeNormalFirstAndARefusedInputChangesNothing) {
    t.window.SetState(WindowState::Maximised);
    t.window.events.clear();
    // Beyond 32 bits (the width in twips, the top in pixels): refused before anything is touched,
    // the frame stays maximised.
    EXPECT_FALSE(t.logic.RequestCaptureSize(143165561, 240, kScreen));
    EXPECT_FALSE(t.logic.RequestPlace(0, 9e99, kScreen, Hint()));
    EXPECT_TRUE(t.window.events.empty());
    EXPECT_EQ(t.window.state, WindowState::Maximised);

    ASSERT_TRUE(t.logic.RequestCaptureSize(400, 300, kScreen));
    EXPECT_EQ(t.window.state, WindowState::Normal);
    EXPECT_EQ(t.window.events, (Strings{"state", "stop countdown", "bounds", "stop countdown"}));
    EXPECT_EQ(t.window.width, 416);
    EXPECT_EQ(t.window.height, 347);
}

TEST_F(Requests, PlacesAndCentres) {
    struct Case {
        std::optional<double> left, top;  // none: the centring button
        int wantLeft, wantTop;
        Strings events;
    } cases[] = {
        // The boxes give the capture area's screen place; the frame stands 8, 39 above-left.
        // Left and top move together.
        {100, 200, 92, 161, {"state", "bounds"}},
        // A top at or above the screen's edge is held there. The hint comes before anything is
        // touched: a maximised frame stays so behind it.
        {100, -50, 92, -39, {"hint", "state", "bounds"}},
        // The capture area centred on the 1280 x 1024 screen: its corner at 320, 272.
        {std::nullopt, std::nullopt, 312, 233, {"state", "bounds"}},
    };
    for (const Case& c : cases) {
        t.window.events.clear();
        bool done = c.left ? t.logic.RequestPlace(*c.left, *c.top, kScreen, Hint())
                           : t.logic.RequestCentre(kScreen, Hint());
        ASSERT_TRUE(done) << (c.left ? "place" : "centre");
        EXPECT_EQ(t.window.left, c.wantLeft);
        EXPECT_EQ(t.window.top, c.wantTop);
        EXPECT_EQ(t.window.events, c.events);
    }
}

}  // namespace
}  // namespace vorik
