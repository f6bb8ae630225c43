#include "common/monitors.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The frame's title band at 100 %: 8 pixels in, 31 high, across its width less 16; its hole
// starts 39 pixels down.
PixelBounds Band(const PixelBounds& w) {
    return {w.left + 8, w.top + 8, w.width - 16, 31};
}
constexpr int32_t kHoleDown = 39;

TEST(BackOnAMonitor, OnlyAWindowOffEveryMonitorOrWhoseMonitorWentComesBack) {
    const PixelBounds left = kLeftPrimary[0].monitor, right = kLeftPrimary[1].monitor;
    struct Case {
        const char* name;
        std::vector<MonitorArea> monitors;
        PixelBounds window;
        std::optional<PixelBounds> wasOn;
        std::optional<PixelBounds> want;
    } cases[] = {
        {"on the primary", kLeftPrimary, {100, 100, 656, 527}, left, std::nullopt},
        {"across the edge", kLeftPrimary, {700, 100, 656, 527}, right, std::nullopt},
        {"only its band's end on a monitor", kLeftPrimary, {-640, 0, 656, 527}, left, std::nullopt},
        // The arrow keys put the hole on the top row on purpose: the strip is above the screen.
        {"band above every monitor, the hole on the top row",
         kLeftPrimary,
         {300, -kHoleDown, 656, 527},
         left,
         std::nullopt},
        {"no monitor known from before",
         kLeftPrimary,
         {300, -kHoleDown, 656, 527},
         std::nullopt,
         std::nullopt},
        // Anywhere else a band on no monitor cannot be grabbed.
        {"band above every monitor, the hole above it",
         kLeftPrimary,
         {300, -50, 656, 527},
         left,
         PixelBounds{300, 0, 656, 527}},
        {"right monitor gone: back onto the left one's right edge",
         {kLeftPrimary[0]},
         {1200, 100, 656, 527},
         right,
         PixelBounds{368, 100, 656, 527}},
        {"its monitor gone, the window partly on the other: all onto that one",
         {kLeftPrimary[0]},
         {700, 100, 656, 527},
         right,
         PixelBounds{368, 100, 656, 527}},
        {"its monitor gone, its strip above the other: down onto its work area",
         {kLeftPrimary[0]},
         {300, -50, 656, 527},
         right,
         PixelBounds{300, 0, 656, 527}},
        {"its monitor now another size: in again",
         {kLeftPrimary[0], {{1024, 0, 800, 600}, {1024, 0, 800, 560}}},
         {1300, -50, 656, 527},
         right,
         PixelBounds{1168, 0, 656, 527}},
        {"left monitor gone, at negative x",
         {kRightPrimary[0]},
         {-900, 300, 656, 527},
         kRightPrimary[1].monitor,
         PixelBounds{0, 201, 656, 527}},
        {"far below: onto the nearer monitor, as far in as it fits",
         kLeftPrimary,
         {1500, 3000, 656, 527},
         right,
         PixelBounds{1392, 201, 656, 527}},
        {"larger than the work area: its top-left corner in",
         {kLeftPrimary[0]},
         {3000, 50, 1400, 900},
         left,
         PixelBounds{0, 0, 1400, 900}},
        {"no monitor at all", {}, {3000, 50, 656, 527}, left, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PixelBounds> got = BackOnAMonitor(
            {c.window, Band(c.window), c.window.top + kHoleDown, c.wasOn}, c.monitors);
        EXPECT_EQ(got, c.want);
    }
}

// The frame at a monitor's scale: its design size, its title strip, the top of its hole.
struct ScaledFrame {
    PixelBounds window, band;
    int32_t holeTop;  // from the window's top

    vorik::Stranded Stranded(const PixelBounds& wasOn) const {
        return {window, band, window.top + holeTop, wasOn};
    }
    ScaledFrame At(int32_t left, int32_t top) const {
        const int32_t dx = left - window.left, dy = top - window.top;
        return {{left, top, window.width, window.height},
                {band.left + dx, band.top + dy, band.width, band.height},
                holeTop};
    }
};
ScaledFrame FrameAt(const testing::DeskMonitor& m) {
    const Scale s = m.GetScale();
    const PixelSize size = s.ToPixels(TwipSize{kDesignWidth, kDesignHeight});
    return {{0, 0, size.width, size.height},
            s.ToPixels(Box{kMargin, kTitleTop, kDesignWidth - 2 * kMargin, kStripHeight}),
            s.ToPixels(kTitleTop + kStripHeight)};
}

// Where the window came back to, the user can grab it: its title band on a work area, below that
// area's top; and it stays there through the next change.
void ExpectReachable(const ScaledFrame& moved, const PixelBounds& to, const testing::Desk& desk) {
    const ScaledFrame back = moved.At(to.left, to.top);
    EXPECT_EQ(back.window, to) << "its size kept";
    const std::optional<size_t> on = desk.MonitorFromRect(back.window);
    ASSERT_TRUE(on);
    const PixelBounds work = desk.Monitor(*on).Work();
    EXPECT_GT(testing::IntersectionArea(back.band, work), 0);
    EXPECT_GE(back.band.top, work.top);
    EXPECT_FALSE(BackOnAMonitor(back.Stranded(desk.Monitor(*on).rect), desk.Areas()));
}

TEST(BackOnAMonitor, AHoleOnTheTopRowStaysThroughChangesThatLeaveItsMonitor) {
    using testing::Taskbar;
    using testing::TaskbarSide;
    const std::optional<Taskbar> bars[] = {Taskbar{TaskbarSide::Top, 40},
                                           Taskbar{TaskbarSide::Left, 62},
                                           Taskbar{TaskbarSide::Bottom, 40, true}, std::nullopt};
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        for (size_t i = 0; i < d.desk.Monitors().size(); ++i) {
            const testing::DeskMonitor& m = d.desk.Monitor(i);
            // Centred on the monitor, the hole's first row on the monitor's first row.
            ScaledFrame f = FrameAt(m);
            f = f.At(m.rect.left + (m.rect.width - f.window.width) / 2, m.rect.top - f.holeTop);
            for (size_t j = 0; j < d.desk.Monitors().size(); ++j) {
                SCOPED_TRACE(::testing::Message()
                             << d.name << ", frame on " << i << ", change on " << j);
                for (const std::optional<Taskbar>& bar : bars) {
                    testing::Desk desk = d.desk;
                    desk.SetTaskbar(j, bar);
                    EXPECT_FALSE(BackOnAMonitor(f.Stranded(m.rect), desk.Areas()))
                        << "taskbar " << (bar ? static_cast<int>(bar->side) : -1);
                }
                testing::Desk desk = d.desk;
                desk.SetDpi(j, 120);
                EXPECT_FALSE(BackOnAMonitor(f.Stranded(m.rect), desk.Areas())) << "dpi";
                if (j != i) {
                    desk.Unplug(j);
                    EXPECT_FALSE(BackOnAMonitor(f.Stranded(m.rect), desk.Areas()))
                        << "another monitor unplugged";
                }
            }
        }
    }
}

TEST(BackOnAMonitor, AWindowWhoseMonitorIsUnpluggedComesBackWithinReach) {
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        if (d.desk.Monitors().size() < 2) continue;
        for (size_t i = 0; i < d.desk.Monitors().size(); ++i) {
            const testing::DeskMonitor& m = d.desk.Monitor(i);
            const ScaledFrame f = FrameAt(m);
            const ScaledFrame windows[] = {
                f.At(m.rect.left + 100, m.rect.top + 100),
                f.At(m.rect.left + 100, m.rect.top - f.holeTop),  // the hole on the top row
            };
            testing::Desk desk = d.desk;
            desk.Unplug(i);
            for (const ScaledFrame& w : windows) {
                SCOPED_TRACE(::testing::Message() << d.name << ", monitor " << i << " unplugged, "
                                                  << w.window.left << "," << w.window.top);
                const std::optional<PixelBounds> got =
                    BackOnAMonitor(w.Stranded(m.rect), desk.Areas());
                ASSERT_TRUE(got);
                ExpectReachable(w, *got, desk);
            }
        }
    }
}

// A window standing mostly on one monitor with what the user grabs it by on the one above: that
// one unplugged, the window comes back where its caption or strip can be grabbed. A viewer (no
// hole), and a frame whose hole reached onto the upper monitor.
TEST(BackOnAMonitor, AWindowWhoseCaptionWasOnAnUnpluggedMonitorComesBackWithinReach) {
    int stacked = 0;
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        for (size_t upper = 0; upper < d.desk.Monitors().size(); ++upper) {
            for (size_t lower = 0; lower < d.desk.Monitors().size(); ++lower) {
                const PixelBounds& u = d.desk.Monitor(upper).rect;
                const PixelBounds& l = d.desk.Monitor(lower).rect;
                if (u.top + u.height != l.top || u.left >= l.left + l.width ||
                    l.left >= u.left + u.width) {
                    continue;
                }
                ++stacked;
                const int32_t x = std::max(u.left, l.left) + 50;
                const ScaledFrame frame = FrameAt(d.desk.Monitor(lower));
                const ScaledFrame windows[] = {
                    // A viewer whose 30-pixel caption ends 10 pixels above the edge.
                    {{x, l.top - 40, 800, 600}, {x, l.top - 40, 800, 30}, 0},
                    // A frame whose hole starts 10 pixels above the edge.
                    frame.At(x, l.top - 10 - frame.holeTop),
                };
                testing::Desk desk = d.desk;
                desk.Unplug(upper);
                for (const ScaledFrame& w : windows) {
                    SCOPED_TRACE(::testing::Message() << d.name << ", " << w.window.width);
                    vorik::Stranded s = w.Stranded(l);
                    if (w.holeTop == 0) s.holeTop.reset();
                    const std::optional<PixelBounds> got = BackOnAMonitor(s, desk.Areas());
                    if (!got) {
                        ADD_FAILURE() << "left where it cannot be grabbed";
                        continue;
                    }
                    EXPECT_EQ(got->width, w.window.width);
                    EXPECT_EQ(got->height, w.window.height);
                    const PixelBounds band{got->left + (w.band.left - w.window.left),
                                           got->top + (w.band.top - w.window.top), w.band.width,
                                           w.band.height};
                    const std::optional<size_t> on = desk.MonitorFromRect(band);
                    ASSERT_TRUE(on);
                    EXPECT_GE(band.top, desk.Monitor(*on).Work().top);
                }
            }
        }
    }
    EXPECT_GT(stacked, 0) << "no desk has a monitor above another";
}

TEST(BackOnAMonitor, AWindowOffEveryMonitorComesBackWithinReach) {
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        // The corner of the whole desk: beyond it to the right and below.
        int32_t right = 0, bottom = 0;
        for (const testing::DeskMonitor& m : d.desk.Monitors()) {
            right = std::max(right, m.rect.left + m.rect.width);
            bottom = std::max(bottom, m.rect.top + m.rect.height);
        }
        const ScaledFrame f = FrameAt(d.desk.Monitor(d.desk.Primary()));
        const ScaledFrame windows[] = {f.At(right + 10, 100), f.At(100, bottom + 10),
                                       f.At(-40000, -40000)};
        for (const ScaledFrame& w : windows) {
            SCOPED_TRACE(::testing::Message()
                         << d.name << ", " << w.window.left << "," << w.window.top);
            // The monitor it was on is still there: it was moved off it.
            const std::optional<size_t> was = d.desk.MonitorFromRect(w.window);
            const std::optional<PixelBounds> got =
                BackOnAMonitor(w.Stranded(d.desk.Monitor(*was).rect), d.desk.Areas());
            ASSERT_TRUE(got);
            ExpectReachable(w, *got, d.desk);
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
        const std::optional<size_t> got = MonitorOfSavedPlace(c.saved, desk.Scaled());
        EXPECT_EQ(got, c.want);
        // Listed the other way round, the same monitor.
        const std::vector<testing::DeskMonitor>& m = desk.Monitors();
        const testing::Desk reversed({m.rbegin(), m.rend()});
        const std::optional<size_t> back = MonitorOfSavedPlace(c.saved, reversed.Scaled());
        ASSERT_EQ(back.has_value(), got.has_value());
        if (got) {
            EXPECT_EQ(reversed.Monitor(*back).rect, desk.Monitor(*got).rect);
        }
    }
}

}  // namespace
}  // namespace vorik
