// The desk model itself: its rules give what Microsoft's pages say they give.
#include "unit/support/desk.h"

#include <gtest/gtest.h>

namespace vorik::testing {
namespace {

Desk LaptopAndExternal() {
    return Desk({{{0, 0, 1920, 1080}, 144, true, Taskbar{}},
                 {{1920, 0, 2560, 1440}, 96, false, Taskbar{TaskbarSide::Bottom, 48}}});
}

TEST(Desk, AWindowBelongsToTheMonitorItCoversMost) {
    const Desk desk = LaptopAndExternal();
    struct Case {
        PixelBounds window;
        std::optional<size_t> on, onOrNull;
    } cases[] = {
        {{100, 100, 640, 480}, 0, 0},
        {{1600, 100, 640, 480}, 0, 0},             // 320 px on each side: the first listed
        {{1601, 100, 640, 480}, 1, 1},             // one column more on the right one
        {{1700, 1200, 640, 480}, 1, 1},            // below the laptop, on the taller monitor
        {{-900, 100, 640, 480}, 0, std::nullopt},  // left of everything: nearest
        {{5000, 2000, 10, 10}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desk.MonitorFromRect(c.window), c.on) << c.window.left << "," << c.window.top;
        EXPECT_EQ(desk.MonitorFromRectOrNull(c.window), c.onOrNull);
    }
}

TEST(Desk, TheMaximisedSizeIsReadAgainstThePrimaryMonitor) {
    const Desk desk = LaptopAndExternal();
    // The external monitor's work area as the answer: at least the primary's size, so the
    // system adds the difference between the two monitors.
    EXPECT_EQ(desk.MaximisedRect({{2560, 1392}, {0, 0}}, 1), (PixelBounds{1920, 0, 3200, 1752}));
    // Below the primary's size: taken as it is.
    EXPECT_EQ(desk.MaximisedRect({{1800, 1000}, {0, 0}}, 1), (PixelBounds{1920, 0, 1800, 1000}));
    // Left as the system filled it, a window fills the larger monitor.
    EXPECT_EQ(desk.MaximisedRect(desk.DefaultMaxInfo(), 1), (PixelBounds{1920, 0, 2560, 1440}));
    EXPECT_EQ(desk.MaximisedRect(desk.DefaultMaxInfo(), 0), (PixelBounds{0, 0, 1920, 1080}));
}

TEST(Desk, TaskbarsTakeTheirSideOfTheWorkAreaUnlessHidden) {
    const PixelBounds m{-1920, 0, 1920, 1080};
    struct Case {
        Taskbar bar;
        PixelBounds work;
    } cases[] = {
        {{TaskbarSide::Bottom, 40}, {-1920, 0, 1920, 1040}},
        {{TaskbarSide::Top, 40}, {-1920, 40, 1920, 1040}},
        {{TaskbarSide::Left, 62}, {-1858, 0, 1858, 1080}},
        {{TaskbarSide::Right, 62}, {-1920, 0, 1858, 1080}},
        {{TaskbarSide::Bottom, 40, true}, m},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((DeskMonitor{m, 96, false, c.bar}.Work()), c.work);
    }
}

}  // namespace
}  // namespace vorik::testing
