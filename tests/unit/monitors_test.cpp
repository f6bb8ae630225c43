#include "common/monitors.h"

#include <gtest/gtest.h>

namespace vorik {
namespace {

// Two 1024 x 768 monitors side by side, the primary on the left, a 40-pixel taskbar at the
// bottom of each; and the same with the primary on the right (the left one at negative x).
const std::vector<MonitorArea> kLeftPrimary = {
    {{0, 0, 1024, 768}, {0, 0, 1024, 728}},
    {{1024, 0, 1024, 768}, {1024, 0, 1024, 728}},
};
const std::vector<MonitorArea> kRightPrimary = {
    {{0, 0, 1024, 768}, {0, 0, 1024, 728}},
    {{-1024, 0, 1024, 768}, {-1024, 0, 1024, 728}},
};

// The frame's title band: 8 pixels in, 31 high, across its width less 16.
PixelBounds Band(const PixelBounds& w) {
    return {w.left + 8, w.top + 8, w.width - 16, 31};
}

TEST(BackOnAMonitor, OnlyAWindowThatCannotBeGrabbedMoves) {
    struct Case {
        const char* name;
        std::vector<MonitorArea> monitors;
        PixelBounds window;
        std::optional<PixelBounds> want;
    } cases[] = {
        {"on the primary", kLeftPrimary, {100, 100, 656, 527}, std::nullopt},
        {"across the edge", kLeftPrimary, {700, 100, 656, 527}, std::nullopt},
        {"only its band's end on a monitor", kLeftPrimary, {-640, 0, 656, 527}, std::nullopt},
        {"right monitor gone: back onto the left one's right edge",
         {kLeftPrimary[0]},
         {1200, 100, 656, 527},
         PixelBounds{368, 100, 656, 527}},
        {"left monitor gone, at negative x",
         {kRightPrimary[0]},
         {-900, 300, 656, 527},
         PixelBounds{0, 201, 656, 527}},
        {"band above every monitor, body below their top",
         kLeftPrimary,
         {300, -50, 656, 527},
         PixelBounds{300, 0, 656, 527}},
        {"far below: onto the nearer monitor, as far in as it fits",
         kLeftPrimary,
         {1500, 3000, 656, 527},
         PixelBounds{1392, 201, 656, 527}},
        {"larger than the work area: its top-left corner in",
         {kLeftPrimary[0]},
         {3000, 50, 1400, 900},
         PixelBounds{0, 0, 1400, 900}},
        {"no monitor at all", {}, {3000, 50, 656, 527}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PixelBounds> got = BackOnAMonitor(c.window, Band(c.window), c.monitors);
        EXPECT_EQ(got, c.want);
        if (got) {
            EXPECT_FALSE(BackOnAMonitor(*got, Band(*got), c.monitors)) << "back means reachable";
        }
    }
}

TEST(MonitorOfSavedPlace, TheMonitorWhoseScaleTheNumbersWereWrittenAt) {
    // A 1920 x 1080 laptop panel at 150 % left of a 1024 x 768 monitor at 100 %.
    const std::vector<ScaledMonitor> monitors = {
        {{0, 0, 1024, 768}, Scale(96)},
        {{-1920, 0, 1920, 1080}, Scale(144)},
    };
    struct Case {
        TwipPoint saved;
        std::optional<size_t> want;
    } cases[] = {
        {{1500, 1500}, 0},    // 100, 100 on the primary
        {{-9000, 3000}, 1},   // -900, 300 at 150 %; at 100 % it would be -600, 200: also there
        {{-19000, 7000}, 1},  // -1900, 700 at 150 %; at 100 % off every monitor
        {{15300, 1500}, 0},   // 1020 at 100 %
        {{16000, 0}, std::nullopt},  // right of everything at either scale
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonitorOfSavedPlace(c.saved, monitors), c.want) << c.saved.x << "," << c.saved.y;
    }
}

}  // namespace
}  // namespace vorik
