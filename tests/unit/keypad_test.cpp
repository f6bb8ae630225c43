#include "windows/keypad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/keys.h"
#include "unit/support/desk.h"

namespace vorik {
namespace {

// 1280 x 1024 pixels at 15 twips per pixel; the frame at its design size; the pad as loaded.
constexpr float kSW = 19200, kSH = 15360;
constexpr float kFW = 9840, kFH = 7905;

PadSurroundings Around(Box frame, float sw = kSW, float sh = kSH) {
    return {frame, kPadDesignWidth, kPadDesignHeight, {0, 0, sw, sh}};
}

TEST(KeyPadFollow, BelowAboveAndTheScreenLimits) {
    struct Case {
        const char* name;
        PadSurroundings around;
        PadPosition want;
    } cases[] = {
        // Centred as if 5775 wide: (9840 - 5775) / 2 = 2032.5, halves to even.
        {"below, centred", Around({0, 0, kFW, kFH}), {2032, 8655}},
        {"below, half rounds up to even", Around({15, 15, kFW, kFH}), {2048, 8670}},
        {"below ends exactly on the 80 % line", Around({0, 3633, kFW, kFH}), {2032, 12288}},
        {"one twip past it: above, a pad height clear", Around({0, 3634, kFW, kFH}), {2032, 2134}},
        {"above would start at the screen's top: stays above",
         Around({0, 1500, kFW, 12000}),
         {2032, 0}},
        {"above would leave the screen: back below", Around({0, 1000, kFW, 12000}), {2032, 13750}},
        {"left of the screen: 1 % of its width", Around({-9000, 0, kFW, kFH}), {192, 8655}},
        {"left rounds to 0: no limit", Around({-2033, 0, kFW, kFH}), {0, 8655}},
        {"left rounds to -2: limit", Around({-2034, 0, kFW, kFH}), {192, 8655}},
        {"right end exactly on the screen's edge", Around({11392.5f, 0, kFW, kFH}), {13425, 8655}},
        {"past the right: ends at 99 %", Around({11393.5f, 0, kFW, kFH}), {13233, 8655}},
        {"both limits on a narrow screen: the right wins",
         Around({-3000, 0, 2000, 1000}, 5000),
         {-825, 1750}},
        // A frame as tall as the screen: neither below nor above fits, and the pad goes below
        // the frame, off the screen, rather than over the hole.
        {"no room: below, off the screen", Around({0, 0, kFW, 15000}), {2032, 15750}},
        {"no room below a low frame", Around({0, 1000, kFW, 14500}), {2032, 16250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PadPosition> got = FollowFrame(c.around);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->left, c.want.left);
        EXPECT_EQ(got->top, c.want.top);
    }
}

TEST(KeyPadFollow, TheFramesOwnMonitor) {
    // A 1920 x 1080 monitor (28800 x 16200 twips) beside or above the primary one: the same rules
    // inside it.
    struct Case {
        const char* name;
        Box screen;
        Box frame;
        PadPosition want;
    } cases[] = {
        {"left of the primary", {-28800, 0, 28800, 16200}, {-20000, 0, kFW, kFH}, {-17968, 8655}},
        {"left, past its left edge",
         {-28800, 0, 28800, 16200},
         {-33000, 0, kFW, kFH},
         {-28512, 8655}},
        {"left, near its right edge",
         {-28800, 0, 28800, 16200},
         {-3000, 0, kFW, kFH},
         {-6063, 8655}},
        {"right of the primary", {19200, 0, 28800, 16200}, {20000, 0, kFW, kFH}, {22032, 8655}},
        {"right, low on it: above",
         {19200, 0, 28800, 16200},
         {20000, 6000, kFW, kFH},
         {22032, 4500}},
        {"above the primary", {0, -16200, 28800, 16200}, {1000, -16000, kFW, kFH}, {3032, -7345}},
        {"above, low on it: above the frame",
         {0, -16200, 28800, 16200},
         {1000, -9000, kFW, kFH},
         {3032, -10500}},
        {"above, too tall: below it, off the monitor",
         {0, -16200, 28800, 16200},
         {1000, -16200, kFW, 15000},
         {3032, -450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PadPosition> got =
            FollowFrame({c.frame, kPadDesignWidth, kPadDesignHeight, c.screen});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.want);
    }
}

TEST(KeyPadFollow, TheBottomLimitIsTheScreensNotTheWorkAreas) {
    // A 1920 x 1080 monitor with a 40-pixel taskbar at the bottom: 80 % of the screen is 864
    // pixels, of the work area 832. The frame 656 x 300, the pad 385 x 50, at 100 %.
    const MonitorArea monitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
    struct Case {
        int32_t padBelow;  // where the pad's top would be below the frame, pixels
        int32_t want;      // where it is
    } cases[] = {{832, 832}, {833, 833}, {864, 864}, {865, 865 - 50 - 300 - 100}};
    for (const Case& c : cases) {
        const PixelBounds frame{600, c.padBelow - 50 - 300, 656, 300};
        const std::optional<PadPosition> got =
            FollowFrame(SurroundingsOf(frame, {385, 50}, monitor, Scale(96)));
        ASSERT_TRUE(got) << c.padBelow;
        EXPECT_EQ(got->top, c.want * 15) << c.padBelow;
    }
}

// Every monitor of every desk, with its taskbar as the desk has it, then on each side, then set
// to hide.
struct PadDesk {
    std::string name;
    testing::Desk desk;
    size_t on;  // the monitor that holds the frame
};
std::vector<PadDesk> EveryMonitorAndTaskbar() {
    using testing::Taskbar;
    using testing::TaskbarSide;
    const Taskbar bars[] = {{TaskbarSide::Bottom, 40},
                            {TaskbarSide::Left, 62},
                            {TaskbarSide::Top, 40},
                            {TaskbarSide::Right, 62},
                            {TaskbarSide::Bottom, 40, true}};
    const char* barNames[] = {"bottom", "left", "top", "right", "hidden"};
    std::vector<PadDesk> all;
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        for (size_t i = 0; i < d.desk.Monitors().size(); ++i) {
            const std::string on = d.name + ", monitor " + std::to_string(i);
            all.push_back({on, d.desk, i});
            for (size_t b = 0; b < std::size(bars); ++b) {
                testing::Desk desk = d.desk;
                desk.SetTaskbar(i, bars[b]);
                all.push_back({on + ", taskbar " + barNames[b], desk, i});
            }
        }
    }
    return all;
}

TEST(KeyPadFollow, TheLimitsAreThoseOfTheFramesMonitorWhateverItsTaskbar) {
    for (const PadDesk& d : EveryMonitorAndTaskbar()) {
        SCOPED_TRACE(d.name);
        const testing::DeskMonitor& monitor = d.desk.Monitor(d.on);
        const PixelBounds m = monitor.rect;
        const Scale s = monitor.GetScale();
        const PixelSize pad = s.ToPixels(TwipSize{kPadDesignWidth, kPadDesignHeight});
        // A length in pixels at 100 %, at this scale.
        auto scaled = [&](int32_t designPixels) {
            return s.ToPixels(designPixels * 15.0f);  // 15 twips to a pixel at 100 %
        };
        const int32_t fw = scaled(656), fh = scaled(300);
        // The pad for a frame at left, top (pixels), in twips.
        auto follow = [&](int32_t left, int32_t top, int32_t height) {
            const PixelBounds frame{left, top, fw, height};
            EXPECT_EQ(d.desk.MonitorFromRect(frame), d.on) << "the frame on its monitor";
            const std::optional<PadPosition> p =
                FollowFrame(SurroundingsOf(frame, pad, d.desk.Areas()[d.on], s));
            EXPECT_TRUE(p);
            return p.value_or(PadPosition{});
        };
        const float left = s.ToTwips(m.left), width = s.ToTwips(m.width);
        const float padWidth = s.ToTwips(pad.width), padHeight = s.ToTwips(pad.height);
        const int32_t centred = m.left + (m.width - fw) / 2;
        constexpr double kWholeTwip = 0.5;  // the rule rounds to whole twips

        // Below while it starts on or above 80 % of the monitor's height, above from the next
        // pixel on.
        const int32_t line = static_cast<int32_t>(std::floor(m.top + m.height * 0.8));
        EXPECT_NEAR(follow(centred, line - pad.height - fh, fh).top, s.ToTwips(line), kWholeTwip);
        const int32_t past = line + 1 - pad.height - fh;
        EXPECT_NEAR(follow(centred, past, fh).top, s.ToTwips(past) - 2 * padHeight, kWholeTwip);
        // Above, near the monitor's top: the place above starts on the screen, where a taskbar
        // at the top may stand.
        const int32_t nearTop = m.top + 2 * pad.height + 10;
        EXPECT_NEAR(follow(centred, nearTop, m.height * 4 / 5).top, s.ToTwips(m.top + 10),
                    kWholeTwip);
        // Past the monitor's left edge: 1 % of its width in.
        const int32_t outLeft = m.left - scaled(200);
        EXPECT_NEAR(follow(outLeft, m.top + 100, fh).left, left + width * 0.01, kWholeTwip);
        // Past its right edge: the pad ends at 99 % of its width.
        const int32_t outRight = m.left + m.width - fw + scaled(200);
        EXPECT_NEAR(follow(outRight, m.top + 100, fh).left + padWidth, left + width * 0.99,
                    kWholeTwip);
    }
}

TEST(KeyPadFollow, NeverOverTheFrame) {
    // A 1280 x 800 screen; frames that fill it, stand on its bottom or reach past it.
    const Box screen{0, 0, 19200, 12000};
    const Box frames[] = {
        {0, 0, 19200, 12000},     // maximised
        {0, 11000, 9840, 7905},   // at the bottom of the screen, partly below it
        {0, 4000, 9840, 7905},    // its bottom on the screen's bottom edge
        {0, -2000, 9840, 16000},  // taller than the screen
        {-3000, 900, 25000, 11000},
    };
    for (const Box& f : frames) {
        SCOPED_TRACE(::testing::Message()
                     << f.left << "," << f.top << " " << f.width << "x" << f.height);
        std::optional<PadPosition> got =
            FollowFrame({f, kPadDesignWidth, kPadDesignHeight, screen});
        ASSERT_TRUE(got.has_value());
        const bool apart = got->top + kPadDesignHeight <= f.top || got->top >= f.top + f.height;
        EXPECT_TRUE(apart) << "pad at " << got->top;
    }
}

TEST(KeyPadFollow, NumbersThatDoNotFitLeaveThePadAlone) {
    EXPECT_FALSE(FollowFrame(Around({0, 3e9f, kFW, kFH})));  // beyond 32 bits
    // Below fits, but above lies beyond 32 bits.
    EXPECT_FALSE(FollowFrame(Around({0, -2.2e9f, kFW, 2.2e9f + 13000})));
}

TEST(KeyPadFollow, MovesOnlyWhenThePositionChanges) {
    PadFollower follower;
    EXPECT_EQ(follower.OnFrameMoved(Around({0, 0, kFW, kFH})), (PadPosition{2032, 8655}));
    EXPECT_FALSE(follower.OnFrameMoved(Around({0, 0, kFW, kFH})));  // the frame stood still
    EXPECT_EQ(follower.OnFrameMoved(Around({15, 0, kFW, kFH})), (PadPosition{2048, 8655}));
    // Nothing computed, nothing moved.
    EXPECT_FALSE(follower.OnFrameMoved(Around({0, 3e9f, kFW, kFH})));
    EXPECT_FALSE(follower.OnFrameMoved(Around({15, 0, kFW, kFH})));

    // At load the last position is 0, 0: a first call that computes it moves nothing.
    PadFollower fresh;
    EXPECT_FALSE(fresh.OnFrameMoved(Around({-2032.5f, -8655, kFW, kFH})));
}

TEST(KeyPadButtons, IndexAtTheButtonEdges) {
    constexpr float kIW = kPadDesignWidth, kButton = kIW / 8;  // 721.875 twips
    for (int16_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Exactly on a left edge: k - 0.5 rounds to the even neighbour.
        EXPECT_EQ(PadButtonIndex(k * kButton, kIW), k % 2 == 0 ? k : k - 1);
        EXPECT_EQ(PadButtonIndex(k * kButton + 1, kIW), k);
        EXPECT_EQ(PadButtonIndex((k + 1) * kButton - 1, kIW), k);
    }
    EXPECT_EQ(PadButtonIndex(kIW, kIW), 8);  // the right edge: 7.5 goes to 8, no button
    EXPECT_EQ(PadButtonIndex(-1000, kIW), -2);
    EXPECT_EQ(PadButtonIndex(1e9f, kIW), -1);  // beyond 16 bits
    EXPECT_EQ(PadButtonIndex(100, 0), -1);     // no strip to divide

    // Pixels work as well as twips: the strip is 578 pixels wide at 150 %.
    EXPECT_EQ(PadButtonIndex(0, 578), 0);
    EXPECT_EQ(PadButtonIndex(6.5f * 578 / 8, 578), 6);
    EXPECT_EQ(PadButtonIndex(577, 578), 7);
}

TEST(KeyPadButtons, KeyCodesAndRelayTags) {
    const int16_t want[] = {67, 80, 83, 79, 84, 76, 71, 72};  // C P S O T L G H
    for (int16_t i = 0; i < 8; ++i)
        EXPECT_EQ(PadKeyCode(i), want[i]) << i;
    EXPECT_EQ(PadKeyCode(-1), 0);
    EXPECT_EQ(PadKeyCode(8), 0);

    EXPECT_EQ(RelayTag(67, 0), L"67,0");
    EXPECT_EQ(RelayTag(71, 1), L"71,1");
    EXPECT_EQ(RelayTag(0, 6), L"0,6");
}

}  // namespace
}  // namespace vorik
