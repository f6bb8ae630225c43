// The frame's logic on desks of monitors at different scales, as Windows' window manager treats
// it: dragged across monitor edges, maximised on each monitor, moved and sized by the options
// window onto a monitor of another scale, and maximised or minimised while its monitor's scale
// changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture/capture_math.h"
#include "common/monitors.h"
#include "frame/frame_layout.h"
#include "unit/support/desk_frame.h"

namespace vorik::testing {
namespace {

constexpr PixelSize kArea{640, 480};

PixelPoint Centre(const PixelBounds& b) {
    return {b.left + b.width / 2, b.top + b.height / 2};
}

// Monitors that share an edge, and so can be dragged across.
bool Touch(const PixelBounds& a, const PixelBounds& b) {
    const bool side = (a.left + a.width == b.left || b.left + b.width == a.left) &&
                      a.top < b.top + b.height && b.top < a.top + a.height;
    const bool stacked = (a.top + a.height == b.top || b.top + b.height == a.top) &&
                         a.left < b.left + b.width && b.left < a.left + a.width;
    return side || stacked;
}

void ExpectHoleKeepsItsPixels(const DeskFrame& f, PixelSize area) {
    EXPECT_EQ(f.logic.Numbers().width, area.width);
    EXPECT_EQ(f.logic.Numbers().height, area.height);
    const CaptureSource hole = Hole(f);
    EXPECT_EQ(hole.width, area.width);
    EXPECT_EQ(hole.height, area.height);
    EXPECT_EQ(f.window.shapeHole, f.logic.Capture());
}

// A title drag from the middle of one monitor to the middle of another, the strip held at `grab`
// (pixels from the strip's top-left corner, as fractions of its size), in steps of one pixel as a
// slow hand gives them and in the jumps a real mouse arrives in.
struct Grab {
    double along, down;
};
constexpr Grab kGrabs[] = {{0.02, 0.1}, {0.5, 0.5}, {0.97, 0.9}, {0.25, 0.95}, {0.75, 0.05}};

TEST(DeskTitleDrag, AcrossEveryEdgeTheFrameKeepsItsHoleAndThePointerItsPlaceOnTheStrip) {
    for (const NamedDesk& named : MixedDesks()) {
        const std::vector<DeskMonitor>& monitors = named.desk.Monitors();
        for (size_t a = 0; a < monitors.size(); ++a) {
            for (size_t b = 0; b < monitors.size(); ++b) {
                if (a == b || !Touch(monitors[a].rect, monitors[b].rect)) continue;
                for (const int jump : {1, 7, 60, 300}) {
                    for (const Grab& grab : kGrabs) {
                        SCOPED_TRACE(::testing::Message()
                                     << named.name << ": " << monitors[a].dpi << " -> "
                                     << monitors[b].dpi << " dpi, grab " << grab.along << ","
                                     << grab.down << ", steps of " << jump);
                        Desk desk = named.desk;
                        const PixelPoint from = Centre(monitors[a].rect);
                        DeskFrame f(desk, {from.x - 330, from.y - 260}, kArea);
                        ASSERT_EQ(f.window.MonitorIndex(), a);

                        const Scale start = f.logic.GetScale();
                        const PixelBounds strip0 = start.ToPixels(f.logic.TitleStripBox());
                        const int along = static_cast<int>(grab.along * (strip0.width - 1));
                        const int down = static_cast<int>(grab.down * (strip0.height - 1));
                        PixelPoint p{f.window.left + strip0.left + along,
                                     f.window.top + strip0.top + down};
                        f.window.pointer = p;
                        f.logic.OnTitleMouseDown(p.x, p.y);

                        const PixelPoint to = Centre(monitors[b].rect);
                        const int dx = to.x - from.x, dy = to.y - from.y;
                        const int steps = (std::max(std::abs(dx), std::abs(dy)) + jump - 1) / jump;
                        const PixelPoint press = p;
                        const PixelBounds startBounds = f.window.OuterBounds();
                        int worstAlong = 0;
                        bool offStrip = false;
                        auto stepTo = [&](int i) {
                            p = {press.x + static_cast<int>(std::lround(double(dx) * i / steps)),
                                 press.y + static_cast<int>(std::lround(double(dy) * i / steps))};
                            f.window.pointer = p;
                            f.logic.OnTitleMouseMove(p.x, p.y);
                            const PixelBounds strip =
                                f.logic.GetScale().ToPixels(f.logic.TitleStripBox());
                            const int x = p.x - f.window.left - strip.left;
                            const int y = p.y - f.window.top - strip.top;
                            worstAlong = std::max(worstAlong, std::abs(x - along));
                            offStrip |= y < 0 || y >= strip.height;
                            ASSERT_EQ(f.logic.Numbers().width, kArea.width) << "step " << i;
                            ASSERT_EQ(f.logic.Numbers().height, kArea.height) << "step " << i;
                        };
                        for (int i = 1; i <= steps; ++i)
                            ASSERT_NO_FATAL_FAILURE(stepTo(i));
                        EXPECT_EQ(f.window.MonitorIndex(), b);
                        EXPECT_EQ(f.logic.GetScale().Dpi(), monitors[b].dpi);
                        EXPECT_GE(f.window.dpiChanges, 1);
                        // And back to the press, the button still held: the same pixels again.
                        for (int i = steps - 1; i >= 0; --i)
                            ASSERT_NO_FATAL_FAILURE(stepTo(i));
                        f.logic.OnMouseUp();

                        EXPECT_LE(worstAlong, 2) << "the pointer left its place along the strip";
                        EXPECT_FALSE(offStrip) << "the pointer left the strip";
                        EXPECT_LE(f.window.deepest, 2) << "DPI changes nested more than once";
                        // Back at the press: along the strip exactly where it began. Down it, the
                        // pointer's place in a taller strip has no one place in a shorter one, and
                        // the frame stays on the monitor its centre is over: within the strips'
                        // difference in height, not exactly.
                        const PixelBounds end = f.window.OuterBounds();
                        const int strips = std::abs(Scale(monitors[a].dpi).ToPixels(kStripHeight) -
                                                    Scale(monitors[b].dpi).ToPixels(kStripHeight));
                        EXPECT_EQ(end.left, startBounds.left);
                        EXPECT_NEAR(end.top, startBounds.top, strips);
                        // Held halfway down, the pointer's place has room in both strips.
                        if (grab.down == 0.5) {
                            EXPECT_EQ(end.top, startBounds.top);
                        }
                        EXPECT_EQ(end.width, startBounds.width);
                        EXPECT_EQ(end.height, startBounds.height);
                        ExpectHoleKeepsItsPixels(f, kArea);
                    }
                }
            }
        }
    }
}

// Maximised, the frame fills its monitor's work area; beside a taskbar set to hide it leaves that
// edge's last row or column of pixels, where the pointer brings the taskbar up.
PixelBounds MaximisedOn(const DeskMonitor& m) {
    PixelBounds w = m.Work();
    if (!m.taskbar || !m.taskbar->autoHide) return w;
    switch (m.taskbar->side) {
        case TaskbarSide::Bottom: --w.height; break;
        case TaskbarSide::Top: ++w.top, --w.height; break;
        case TaskbarSide::Left: ++w.left, --w.width; break;
        case TaskbarSide::Right: --w.width; break;
    }
    return w;
}

TEST(DeskMaximise, TheFrameFillsTheWorkAreaOfItsOwnMonitor) {
    for (const NamedDesk& named : AllDesks()) {
        for (size_t i = 0; i < named.desk.Monitors().size(); ++i) {
            const DeskMonitor& m = named.desk.Monitor(i);
            SCOPED_TRACE(named.name + ", monitor " + std::to_string(i));
            Desk desk = named.desk;
            DeskFrame f(desk, {m.rect.left + 100, m.rect.top + 100}, {320, 240});
            f.logic.OnTitleDoubleClick();
            ASSERT_EQ(f.window.state, WindowState::Maximised);
            EXPECT_EQ(f.window.OuterBounds(), MaximisedOn(m));
            // Every pixel of the hole is on that monitor.
            const CaptureSource hole = Hole(f);
            EXPECT_GE(hole.x, m.rect.left);
            EXPECT_GE(hole.y, m.rect.top);
            EXPECT_LE(hole.x + hole.width, m.rect.left + m.rect.width);
            EXPECT_LE(hole.y + hole.height, m.rect.top + m.rect.height);
            // And the toggle brings the frame back as it was.
            f.logic.OnTitleDoubleClick();
            EXPECT_EQ(f.window.state, WindowState::Normal);
            ExpectHoleKeepsItsPixels(f, {320, 240});
        }
    }
}

// The options window's requests, carried out on a frame that stands on a monitor of another
// scale than the one the request takes it to.

// Where a frame on monitor `i` of the desk starts: in from its top-left corner, clear of its
// edges.
PixelPoint StartOn(const Desk& desk, size_t i) {
    const PixelBounds& m = desk.Monitor(i).rect;
    return {m.left + 60, m.top + 80};
}

TEST(DeskOptionsRequests, APlaceOnAMonitorOfAnotherScaleIsReachedInPixels) {
    struct Case {
        const char* name;
        size_t desk;       // index in MixedDesks()
        PixelPoint start;  // the frame's top-left corner
        PixelPoint area;   // where the capture area's top-left corner is asked to be
    } cases[] = {
        {"150% laptop to the 100% primary", 3, {3000, 600}, {100, 300}},
        {"200% monitor to the 100% primary", 4, {-2500, -800}, {200, 150}},
        {"100% monitor left to the 150% primary", 1, {-2000, 100}, {300, 300}},
        {"100% monitor right to the 150% primary", 0, {2500, 300}, {1000, 500}},
        {"150% primary, 100% monitor above, to the primary's top", 2, {0, -900}, {40, 60}},
        // Off the primary: on the other monitor, as asked.
        {"150% primary to the 100% monitor right of it", 0, {200, 100}, {2600, 900}},
        {"100% primary to the 150% laptop right of it", 3, {200, 100}, {3000, 500}},
        {"150% primary to the 100% monitor left, at negative coordinates",
         1,
         {200, 100},
         {-2400, -100}},
        {"100% primary to the 200% monitor above-left", 4, {100, 100}, {-3000, -1200}},
        {"150% primary to the 100% monitor above", 2, {200, 100}, {200, -1000}},
        // Across the edge of two monitors, the whole area on one or the other.
        {"across the edge of the 100% primary and the 200% monitor", 5, {100, 100}, {1000, 200}},
        {"across the edge of the 150% laptop and the 100% monitor", 6, {200, 100}, {-300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk = MixedDesks()[c.desk].desk;
        DeskFrame f(desk, c.start);
        bool hinted = false;
        ASSERT_TRUE(f.logic.RequestPlace(c.area.x, c.area.y, desk.Rects(), [&] { hinted = true; }));
        const CaptureSource hole = Hole(f);
        EXPECT_EQ(hole.x, c.area.x);
        EXPECT_EQ(hole.y, c.area.y);
        EXPECT_FALSE(hinted);
        EXPECT_EQ(f.logic.GetScale().Dpi(), desk.Monitor(f.window.MonitorIndex()).dpi);
        ExpectHoleKeepsItsPixels(f, kArea);
        // The caption follows when the options window closes.
        f.logic.UpdateCaption();
        EXPECT_EQ(f.window.caption, CaptionText(kArea.width, kArea.height, c.area.x, c.area.y));
    }
}

// Every monitor's corners, from a frame on each monitor: the area lands exactly there; at a top
// with no monitor above it, the user hears that the arrow keys move the frame.
TEST(DeskOptionsRequests, APlaceWhollyOnTheMonitorsIsTakenAsItIs) {
    for (const NamedDesk& named : AllDesks()) {
        for (size_t from = 0; from < named.desk.Monitors().size(); ++from) {
            for (size_t to = 0; to < named.desk.Monitors().size(); ++to) {
                const PixelBounds& m = named.desk.Monitor(to).rect;
                // Even rows: at 150 % the top offset is 58.5 pixels, and a place is rounded to
                // the even pixel (the rule of one screen).
                const PixelPoint corners[] = {
                    {m.left, m.top + 2},
                    {m.left + m.width - kArea.width, m.top + m.height - kArea.height},
                    {m.left + 37, m.top},
                };
                for (const PixelPoint& at : corners) {
                    SCOPED_TRACE(::testing::Message() << named.name << ": from monitor " << from
                                                      << " to " << at.x << "," << at.y);
                    Desk desk = named.desk;
                    DeskFrame f(desk, StartOn(desk, from));
                    bool hinted = false;
                    ASSERT_TRUE(
                        f.logic.RequestPlace(at.x, at.y, desk.Rects(), [&] { hinted = true; }));
                    const CaptureSource hole = Hole(f);
                    EXPECT_EQ(hole.x, at.x);
                    EXPECT_EQ(hole.y, at.y);
                    ExpectHoleKeepsItsPixels(f, kArea);
                    // Where the title strip would be: the row above the area.
                    const bool above =
                        desk.MonitorFromRectOrNull({at.x, at.y - 1, kArea.width, 1}).has_value();
                    EXPECT_EQ(hinted, at.y == m.top && !above);
                }
            }
        }
    }
}

// Off every monitor, or partly off them, the place is kept on the monitor nearest the area, by
// the rules of one screen: the area's edges on that monitor's, and the hint for its top.
TEST(DeskOptionsRequests, APlaceOffTheMonitorsIsKeptOnTheNearest) {
    struct Case {
        const char* name;
        size_t desk;
        PixelPoint area;
        PixelPoint want;
        bool hint;
    } cases[] = {
        // The laptop 150% primary (0..1920) with the 2560x1440 monitor right (1920..4480).
        {"beyond the right monitor's right edge", 0, {4200, 300}, {4480 - 640, 300}, false},
        {"below the laptop, under its bottom edge", 0, {300, 1000}, {300, 1080 - 480}, false},
        {"above everything", 0, {300, -700}, {300, 0}, true},
        {"far right and below", 0, {9000, 9000}, {4480 - 640, 1440 - 480}, false},
        // The 2560x1440 monitor left at -2560,-200 and the laptop primary.
        {"left of the left monitor", 1, {-2700, 0}, {-2560, 0}, false},
        {"above the left monitor", 1, {-2000, -300}, {-2000, -200}, true},
        // The 4K 200% monitor at -3840,-1392 above-left of the 1366x768 primary: right of the
        // 4K and above the primary, on neither.
        {"in the corner between the 4K and the primary", 4, {200, -600}, {200, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk = MixedDesks()[c.desk].desk;
        DeskFrame f(desk, StartOn(desk, desk.Primary()));
        bool hinted = false;
        ASSERT_TRUE(f.logic.RequestPlace(c.area.x, c.area.y, desk.Rects(), [&] { hinted = true; }));
        const CaptureSource hole = Hole(f);
        EXPECT_EQ(hole.x, c.want.x);
        EXPECT_EQ(hole.y, c.want.y);
        EXPECT_EQ(hinted, c.hint);
        ExpectHoleKeepsItsPixels(f, kArea);
    }
}

// The options window's callers minimise the frame around it: its monitor is then the one it comes
// back to.
TEST(DeskOptionsRequests, CentringCentresOnTheMonitorTheFrameIsOn) {
    for (const NamedDesk& named : AllDesks()) {
        for (size_t i = 0; i < named.desk.Monitors().size(); ++i) {
            for (const bool minimised : {false, true}) {
                SCOPED_TRACE(::testing::Message() << named.name << ", monitor " << i
                                                  << (minimised ? ", minimised" : ""));
                Desk desk = named.desk;
                DeskFrame f(desk, StartOn(desk, i));
                if (minimised) f.window.SetState(WindowState::Minimised);
                ASSERT_TRUE(f.logic.RequestCentre(desk.Rects(), nullptr));
                const PixelBounds& m = desk.Monitor(i).rect;
                const CaptureSource hole = Hole(f);
                EXPECT_EQ(hole.x, m.left + (m.width - kArea.width) / 2);
                EXPECT_EQ(hole.y, m.top + (m.height - kArea.height) / 2);
                EXPECT_EQ(f.window.MonitorIndex(), i);
                ExpectHoleKeepsItsPixels(f, kArea);
            }
        }
    }
}

TEST(DeskOptionsRequests, ASizeThatCarriesTheFrameOntoAnotherScaleIsTheSizeAskedFor) {
    struct Case {
        const char* name;
        size_t desk;
        PixelPoint start;
        PixelSize asked;
    } cases[] = {
        // Grown to the right, the frame lies mostly on the next monitor.
        {"150% laptop, growing onto the 100% monitor", 0, {1300, 200}, {1500, 300}},
        {"100% monitor, growing onto the 150% laptop", 3, {2000, 400}, {1500, 600}},
        {"100% primary, growing onto the 200% monitor", 5, {1000, 100}, {1000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk = MixedDesks()[c.desk].desk;
        DeskFrame f(desk, c.start);
        const size_t before = f.window.MonitorIndex();
        ASSERT_TRUE(f.logic.RequestCaptureSize(c.asked.width, c.asked.height, desk.Rects()));
        EXPECT_NE(f.window.MonitorIndex(), before) << "the row must cross to another scale";
        EXPECT_EQ(f.logic.GetScale().Dpi(), desk.Monitor(f.window.MonitorIndex()).dpi);
        ExpectHoleKeepsItsPixels(f, c.asked);
    }
}

// The size is held within the monitor the frame is on: a larger monitor than the primary takes
// a larger frame, and no monitor a frame larger than itself.
TEST(DeskOptionsRequests, ASizeIsLimitedByTheMonitorTheFrameIsOn) {
    for (const NamedDesk& named : AllDesks()) {
        for (size_t i = 0; i < named.desk.Monitors().size(); ++i) {
            const DeskMonitor& m = named.desk.Monitor(i);
            const Scale s = m.GetScale();
            // The frame's margins around the capture area at this monitor's scale.
            const PixelSize margins{s.ToPixels(2 * kMargin),
                                    s.ToPixels(kTitleTop + kStripHeight) + s.ToPixels(kMargin)};
            const PixelSize fits{m.rect.width - margins.width, m.rect.height - margins.height};
            for (const PixelSize& asked : {fits, PixelSize{fits.width + 1, fits.height + 1},
                                           PixelSize{fits.width * 3, 200}}) {
                SCOPED_TRACE(::testing::Message() << named.name << ", monitor " << i << ", "
                                                  << asked.width << "x" << asked.height);
                Desk desk = named.desk;
                DeskFrame f(desk, {m.rect.left, m.rect.top});
                f.window.SetState(WindowState::Minimised);
                ASSERT_TRUE(f.logic.RequestCaptureSize(asked.width, asked.height, desk.Rects()));
                EXPECT_EQ(f.window.MonitorIndex(), i);
                const CaptureSource hole = Hole(f);
                EXPECT_EQ(hole.width, std::min(asked.width, fits.width));
                EXPECT_EQ(hole.height, std::min(asked.height, fits.height));
                EXPECT_LE(f.window.width, m.rect.width);
                EXPECT_LE(f.window.height, m.rect.height);
            }
        }
    }
}

// Maximised while the monitor's scale changes, then restored: the frame comes back with the
// capture area it had, however it was maximised and whether its size is locked.
TEST(DeskMaximise, AScaleChangeWhileMaximisedKeepsTheAreaItComesBackTo) {
    enum class How { TitleStrip, System, Locked };
    for (How how : {How::TitleStrip, How::System, How::Locked}) {
        for (int to : {144, 192, 120}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(how) << ", to " << to);
            Desk desk({{{0, 0, 2560, 1600}, 96, true, Taskbar{}}});
            DeskFrame f(desk, {200, 100});
            if (how == How::Locked) f.commands.KeyCommand(key::F, kShift);
            const CaptureNumbers before = f.logic.Numbers();
            const PixelPoint place{f.window.left, f.window.top};
            if (how == How::System) {
                f.window.SetState(WindowState::Maximised);
            } else {
                f.logic.OnTitleDoubleClick();
            }
            ASSERT_EQ(f.window.state, WindowState::Maximised);
            f.window.ChangeMonitorDpi(0, to);
            ASSERT_EQ(f.logic.GetScale().Dpi(), to);
            f.logic.OnTitleDoubleClick();
            ASSERT_EQ(f.window.state, WindowState::Normal);
            ExpectHoleKeepsItsPixels(f, {before.width, before.height});
            EXPECT_EQ(f.window.left, place.x);
            EXPECT_EQ(f.window.top, place.y);
        }
    }
}

// Maximised or minimised on any monitor, with or without a change of that monitor's scale, then
// restored: the frame's corner comes back to the pixel it left, and its hole has the same width
// and height. Meanwhile what the frame reads as its normal bounds (for the settings file and the
// options window) is those pixels too. The system keeps them in workspace coordinates, which
// differ from the screen's beside a taskbar on a monitor's left or top, and counts them from the
// monitor it puts the window on: for a minimised window, the one it was on before.
TEST(DeskRestore, TheFrameComesBackToThePixelsItLeftOnEveryMonitor) {
    enum class Way { TitleStrip, System, Minimised, MinimisedFromMaximised };
    constexpr struct {
        Way way;
        const char* name;
    } kWays[] = {{Way::TitleStrip, "maximised by the title strip"},
                 {Way::System, "maximised by the system"},
                 {Way::Minimised, "minimised"},
                 {Way::MinimisedFromMaximised, "minimised from maximised"}};
    enum class Rescale { None, BarFirst, BarAfter };
    constexpr PixelSize kHole{320, 240};
    for (const NamedDesk& named : AllDesks()) {
        for (size_t i = 0; i < named.desk.Monitors().size(); ++i) {
            for (const auto& [way, wayName] : kWays) {
                // No change of scale, or one that the window hears of before or after its
                // monitor's work area follows the taskbar.
                for (Rescale rescale : {Rescale::None, Rescale::BarFirst, Rescale::BarAfter}) {
                    const DeskMonitor& m = named.desk.Monitor(i);
                    const int to = m.dpi == 96 ? 144 : 96;
                    SCOPED_TRACE(
                        ::testing::Message()
                        << named.name << ", monitor " << i << ", " << wayName
                        << (rescale != Rescale::None ? ", then to " + std::to_string(to) : "")
                        << (rescale == Rescale::BarAfter ? ", the taskbar after" : ""));
                    Desk desk = named.desk;
                    const PixelBounds work = m.Work();
                    DeskFrame f(desk, {work.left + 100, work.top + 80}, kHole);
                    const PixelBounds was = f.window.OuterBounds();
                    if (way == Way::TitleStrip) {
                        f.logic.OnTitleDoubleClick();
                    } else if (way != Way::Minimised) {
                        f.window.SetState(WindowState::Maximised);
                    }
                    if (way == Way::Minimised || way == Way::MinimisedFromMaximised) {
                        f.window.SetState(WindowState::Minimised);
                    }
                    ASSERT_NE(f.window.state, WindowState::Normal);
                    EXPECT_EQ(f.window.NormalBounds(), was);
                    if (rescale != Rescale::None) {
                        f.window.ChangeMonitorDpi(i, to, rescale == Rescale::BarFirst);
                        ASSERT_EQ(f.logic.GetScale().Dpi(), to);
                        if (f.window.state == WindowState::Maximised) {
                            EXPECT_EQ(f.window.OuterBounds(), MaximisedOn(desk.Monitor(i)));
                        }
                    }
                    // The settings file, read again at the next start, puts it there too.
                    const PixelBounds normal = f.window.NormalBounds();
                    EXPECT_EQ(normal.left, was.left);
                    EXPECT_EQ(normal.top, was.top);
                    EXPECT_EQ(
                        StartPlaceOf(SavedFrameBounds(normal, desk.Scaled()), desk.Scaled()).bounds,
                        normal);
                    if (way == Way::TitleStrip) {
                        f.logic.OnTitleDoubleClick();
                    } else {
                        f.window.SetState(WindowState::Normal);
                    }
                    ASSERT_EQ(f.window.state, WindowState::Normal);
                    EXPECT_EQ(f.window.OuterBounds(), normal);
                    ExpectHoleKeepsItsPixels(f, kHole);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorik::testing
