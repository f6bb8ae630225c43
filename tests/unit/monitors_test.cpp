#include "common/monitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "settings/settings_file.h"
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

TEST(WhollyOnMonitors, EveryPixelOnOneMonitorOrAnother) {
    // 1024 x 768 primary, 1280 x 1024 right of it: below the primary's bottom is no monitor.
    const std::vector<PixelBounds> unequal = {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    struct Case {
        const char* name;
        PixelBounds r;
        bool wholly, some;
    } cases[] = {
        {"inside the primary", {10, 10, 640, 480}, true, true},
        {"across the edge", {700, 100, 640, 480}, true, true},
        {"the larger monitor's bottom row", {1500, 543, 640, 480}, true, true},
        {"across the edge below the primary's bottom", {700, 500, 640, 480}, false, true},
        {"one column off the right", {1665, 0, 640, 480}, false, true},
        {"one row above", {10, -1, 640, 480}, false, true},
        {"right of everything", {2304, 0, 10, 10}, false, false},
        {"under the primary only", {0, 768, 1024, 256}, false, false},
        {"nothing", {10, 10, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WhollyOnMonitors(c.r, unequal), c.wholly);
        EXPECT_EQ(OnAMonitor(c.r, unequal), c.some);
    }
    // Stacked in four quarters, the middle is covered by all four together.
    const std::vector<PixelBounds> quarters = {
        {0, 0, 100, 100}, {100, 0, 100, 100}, {0, 100, 100, 100}, {100, 100, 100, 100}};
    EXPECT_TRUE(WhollyOnMonitors({50, 50, 100, 100}, quarters));
    EXPECT_FALSE(WhollyOnMonitors({50, 50, 100, 100}, {quarters.begin(), quarters.end() - 1}));
}

TEST(MonitorOfBounds, TheMonitorItOverlapsMostElseTheNearest) {
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        const std::vector<PixelBounds> rects = d.desk.Rects();
        for (const PixelBounds& w :
             {PixelBounds{100, 100, 656, 527}, PixelBounds{1700, 300, 656, 527},
              PixelBounds{-900, -300, 656, 527}, PixelBounds{9000, 9000, 10, 10},
              PixelBounds{-9000, 500, 10, 10}}) {
            SCOPED_TRACE(::testing::Message() << d.name << ": " << w.left << "," << w.top);
            EXPECT_EQ(MonitorOfBounds(w, rects), d.desk.MonitorFromRect(w));
        }
    }
    EXPECT_EQ(MonitorOfBounds({0, 0, 10, 10}, {}), std::nullopt);
}

// The frame around a 640 x 480 capture area at this scale (the layout's margins).
PixelSize DesignFrame(const Scale& s) {
    return {640 + s.ToPixels(2 * kMargin),
            480 + s.ToPixels(kTitleTop + kStripHeight) + s.ToPixels(kMargin)};
}

// Start, exit, start: the frame's normal bounds go into the settings file's lines by the writer,
// come back by the reader, and through the off-screen rule; the frame comes back on the same
// pixels and at the scale of the same monitor, on every desk, wherever it was on a monitor.
TEST(SavedFrameBounds, ARoundTripThroughTheFileGivesTheSamePixelsAndScale) {
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        const std::vector<ScaledMonitor> scaled = d.desk.Scaled();
        for (size_t i = 0; i < d.desk.Monitors().size(); ++i) {
            const PixelBounds& m = d.desk.Monitor(i).rect;
            const PixelSize size = DesignFrame(d.desk.Monitor(i).GetScale());
            const int32_t right = m.left + m.width, bottom = m.top + m.height;
            const PixelPoint places[] = {
                {m.left, m.top},                               // its corner
                {m.left + 1, m.top + 3},                       // one pixel in
                {m.left + m.width / 3, m.top + m.height / 3},  // the left two-thirds
                {m.left + m.width / 2 - 300, m.top + 7},       // the middle, at the top
                {right - size.width, bottom - size.height},    // the far corner
                {right - size.width / 2 + 5, m.top + 100},     // most of it beyond the edge
                {m.left - size.width / 2 + 3, bottom - size.height / 2},
            };
            for (const PixelPoint& p : places) {
                const PixelBounds normal{p.x, p.y, size.width, size.height};
                // The monitor the system would put this window on, and the scale it would have.
                const size_t on = *d.desk.MonitorFromRect(normal);
                SCOPED_TRACE(::testing::Message() << d.name << ": monitor " << i << ", frame at "
                                                  << p.x << "," << p.y << ", on " << on);
                SettingsData written;
                const Box saved = SavedFrameBounds(normal, scaled);
                written.frameLeft = saved.left, written.frameTop = saved.top;
                written.frameWidth = saved.width, written.frameHeight = saved.height;
                const std::vector<std::wstring> lines = WriteSettingsLines(written);
                ASSERT_EQ(lines.size(), kSettingsLineCount);

                SettingsData read;  // at its starting values, as the next run begins
                ReadSettingsLines(lines, read);
                const StartPlace start = StartPlaceOf(
                    {read.frameLeft, read.frameTop, read.frameWidth, read.frameHeight}, scaled);
                EXPECT_EQ(start.bounds, normal);
                EXPECT_FALSE(start.moved);
                EXPECT_EQ(start.scale, d.desk.Monitor(on).GetScale());
            }
        }
    }
}

// The off-screen rule: a frame that would be on no monitor starts at the primary's top-left
// corner with its size, at the primary's scale; one with a pixel on a monitor stays.
TEST(StartPlaceOf, OnlyAFrameOnNoMonitorMovesToThePrimarysCorner) {
    for (const testing::NamedDesk& d : testing::AllDesks()) {
        const std::vector<ScaledMonitor> scaled = d.desk.Scaled();
        const Scale desk = DeskScale(scaled);
        const testing::DeskMonitor& primary = d.desk.Monitor(d.desk.Primary());
        int32_t right = 0, bottom = 0, left = 0, top = 0;
        for (const testing::DeskMonitor& m : d.desk.Monitors()) {
            right = std::max(right, m.rect.left + m.rect.width);
            bottom = std::max(bottom, m.rect.top + m.rect.height);
            left = std::min(left, m.rect.left);
            top = std::min(top, m.rect.top);
        }
        const PixelSize size{656, 527};
        struct Case {
            PixelPoint at;
            bool moved;
        } cases[] = {
            {{right, 0}, true},                // just right of the desk
            {{0, bottom}, true},               // just below it
            {{left - size.width, top}, true},  // just left of it
            {{0, top - size.height}, true},    // just above it
            {{-40000, 40000}, true},
            {{right - 1, primary.rect.top + 10}, false},  // its last column on the desk
            {{left - size.width + 1, 0}, false},          // its first column
            {{-1, -1}, false},                            // the primary's corner pixel
        };
        for (const Case& c : cases) {
            const PixelBounds at{c.at.x, c.at.y, size.width, size.height};
            // Off the primary but at a corner no monitor reaches: the desk's own corner rows.
            if (!c.moved && !d.desk.MonitorFromRectOrNull(at)) continue;
            SCOPED_TRACE(::testing::Message() << d.name << ": " << c.at.x << "," << c.at.y);
            const StartPlace start = StartPlaceOf(desk.ToTwips(at), scaled);
            EXPECT_EQ(start.moved, c.moved);
            if (c.moved) {
                EXPECT_EQ(start.bounds, (PixelBounds{0, 0, size.width, size.height}));
                EXPECT_EQ(start.scale, primary.GetScale());
            } else {
                EXPECT_EQ(start.bounds, at);
                EXPECT_EQ(start.scale, d.desk.Monitor(*d.desk.MonitorFromRect(at)).GetScale());
            }
        }
    }
}

}  // namespace
}  // namespace vorik
