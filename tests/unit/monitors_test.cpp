#include "common/monitors.h"

#include <gtest/gtest.h>

#include <string>

#include "unit/support/desk.h"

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
        {{0, 0, 1024, 768}, Scale(96), true},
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

// The monitors as the program lists them, the primary one flagged as MONITORINFOF_PRIMARY flags
// it.
std::vector<ScaledMonitor> Listed(const testing::Desk& desk) {
    std::vector<ScaledMonitor> listed = desk.Scaled();
    for (size_t i = 0; i < listed.size(); ++i)
        listed[i].primary = desk.Monitor(i).primary;
    return listed;
}

testing::Desk MixedDesk(const std::string& name) {
    for (testing::NamedDesk& d : testing::MixedDesks()) {
        if (d.name == name) return d.desk;
    }
    ADD_FAILURE() << "no desk " << name;
    return {};
}

TEST(MonitorOfSavedPlace, ThePrimaryFirstWhereItFitsThenTheSystemsOrder) {
    struct Case {
        const char* desk;
        TwipPoint saved;
        std::optional<size_t> want;  // in the desk's own listing
    } cases[] = {
        {"laptop 150% primary, 2560x1440 100% right", {1000, 1000}, 0},
        {"laptop 150% primary, 2560x1440 100% right", {19190, 1000}, 0},  // 1919 at 150 %
        // 2880 at 150 % is past the laptop; 1920 at 100 % is the external's first column.
        {"laptop 150% primary, 2560x1440 100% right", {28800, 0}, 1},
        {"laptop 150% primary, 2560x1440 100% right", {48000, 10800}, 1},
        {"laptop 150% primary, 2560x1440 100% right", {100000, 0}, std::nullopt},
        {"laptop 150% primary, 2560x1440 100% left", {-19200, 7800}, 1},
        {"laptop 150% primary, 2560x1440 100% left", {-38400, -3000}, 1},  // its corner
        {"laptop 150% primary, 2560x1440 100% above", {14400, -10800}, 1},
        // The laptop's middle at 150 %, but 2347, 600 at 100 %: on the primary too, which wins.
        {"2560x1440 100% primary, laptop 150% right", {35200, 9000}, 0},
        {"2560x1440 100% primary, laptop 150% right", {44000, 14000}, 1},  // 2933 is past it
        {"4K 200% left listed first, 1366x768 100% primary", {1500, 1500}, 1},
        // -1 at 200 % is the 4K's last column, 0 at 100 % the primary's first.
        {"4K 200% left listed first, 1366x768 100% primary", {-5, 1500}, 1},
        {"4K 200% left listed first, 1366x768 100% primary", {-22500, -7500}, 0},
        // 1000, 100 at 100 %; 2000, 200 at 200 % is on the 4K too.
        {"1366x768 100% primary, 4K 200% right", {15000, 1500}, 0},
        {"1366x768 100% primary, 4K 200% right", {30000, 8100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.desk << ": " << c.saved.x << "," << c.saved.y);
        const testing::Desk desk = MixedDesk(c.desk);
        const std::optional<size_t> got = MonitorOfSavedPlace(c.saved, Listed(desk));
        EXPECT_EQ(got, c.want);
        // Listed the other way round, the same monitor.
        const std::vector<testing::DeskMonitor>& m = desk.Monitors();
        const testing::Desk reversed({m.rbegin(), m.rend()});
        const std::optional<size_t> back = MonitorOfSavedPlace(c.saved, Listed(reversed));
        ASSERT_EQ(back.has_value(), got.has_value());
        if (got) {
            EXPECT_EQ(reversed.Monitor(*back).rect, desk.Monitor(*got).rect);
        }
    }
}

}  // namespace
}  // namespace vorik
