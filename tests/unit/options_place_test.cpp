// Where the options window opens, on the desks of the window manager's model: as they are, after
// a monitor is unplugged and after the taskbar changes. The window is placed each time it is
// shown, so only the desk as it is then counts, wherever the window stood before.
#include "settings/options_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/rounding.h"
#include "unit/support/desk.h"

namespace vorik {
namespace {

using testing::AllDesks;
using testing::Desk;
using testing::DeskMonitor;
using testing::NamedDesk;
using testing::Taskbar;
using testing::TaskbarSide;

// The window's outer size at a scale: its client area of 8775 x 6855 twips, and about the frame
// Windows 10 draws around a fixed dialog (3-pixel borders, a 23-pixel caption at 100 %). The rule
// takes whatever size the system reports; this only gives it sizes of the right kind.
PixelSize OuterAt(const Scale& s) {
    const int32_t border = RoundInt32Clamped(3 * s.Factor());
    const int32_t caption = RoundInt32Clamped(23 * s.Factor());
    const PixelSize client = s.ToPixels(TwipSize{8775, 6855});
    return {client.width + 2 * border, client.height + caption + 2 * border};
}

// The desks of the model, and each of them after every other monitor than the primary is
// unplugged and with the primary's taskbar moved to each side, thickened, set to hide or gone.
std::vector<NamedDesk> ChangedDesks() {
    std::vector<NamedDesk> out;
    for (const NamedDesk& d : AllDesks()) {
        out.push_back(d);
        const size_t primary = d.desk.Primary();
        for (size_t i = 0; i < d.desk.Monitors().size(); ++i) {
            if (i == primary) continue;
            Desk unplugged = d.desk;
            unplugged.Unplug(i);
            out.push_back({d.name + ", monitor " + std::to_string(i) + " unplugged", unplugged});
        }
        const std::pair<const char*, std::optional<Taskbar>> bars[] = {
            {"at the top", Taskbar{TaskbarSide::Top, 40}},
            {"on the left", Taskbar{TaskbarSide::Left, 62}},
            {"on the right", Taskbar{TaskbarSide::Right, 62}},
            {"at the bottom, thick", Taskbar{TaskbarSide::Bottom, 200}},
            {"set to hide", Taskbar{TaskbarSide::Bottom, 40, true}},
            {"gone", std::nullopt},
        };
        for (const auto& [where, bar] : bars) {
            Desk moved = d.desk;
            moved.SetTaskbar(primary, bar);
            out.push_back({d.name + ", the primary's taskbar " + where, moved});
        }
    }
    return out;
}

// Small primary monitors at high scales, where the window is larger than the work area.
std::vector<NamedDesk> CrampedDesks() {
    auto one = [](PixelBounds rect, int dpi, std::optional<Taskbar> bar) {
        return Desk({DeskMonitor{rect, dpi, true, bar}});
    };
    return {
        {"800x600 at 125 %, taskbar at the bottom", one({0, 0, 800, 600}, 120, Taskbar{})},
        {"800x600 at 125 %, taskbar at the top",
         one({0, 0, 800, 600}, 120, Taskbar{TaskbarSide::Top, 40})},
        {"1024x768 at 200 %, taskbar on the left",
         one({0, 0, 1024, 768}, 192, Taskbar{TaskbarSide::Left, 62})},
        {"1366x768 at 175 % right of a 4K monitor",
         Desk({{{0, 0, 1366, 768}, 168, true, Taskbar{TaskbarSide::Top, 48}},
               {{-3840, -600, 3840, 2160}, 96, false, std::nullopt}})},
    };
}

// Across one side: inside the work area and centred on it (a half pixel either way) when the
// window fits, else starting at the work area's near edge.
void ExpectPlacedAlong(int32_t at, int32_t length, int32_t workAt, int32_t workLength,
                       const char* side) {
    if (length <= workLength) {
        EXPECT_GE(at, workAt) << side;
        EXPECT_LE(at + length, workAt + workLength) << side;
        EXPECT_LE(std::abs(2 * (at - workAt) - (workLength - length)), 1) << side << " off centre";
    } else {
        EXPECT_EQ(at, workAt) << side;
    }
}

// Places the window on the desk and checks it; true when it was larger than the work area.
bool ExpectOnThePrimaryMonitorsWorkArea(const NamedDesk& d) {
    SCOPED_TRACE(d.name);
    const DeskMonitor& primary = d.desk.Monitor(d.desk.Primary());
    const PixelSize outer = OuterAt(primary.GetScale());
    const PixelBounds r = OptionsWindowPlace(primary.Area(), outer);
    const PixelBounds work = primary.Work();
    EXPECT_EQ(r.width, outer.width);
    EXPECT_EQ(r.height, outer.height);
    ExpectPlacedAlong(r.left, r.width, work.left, work.width, "across");
    ExpectPlacedAlong(r.top, r.height, work.top, work.height, "down");
    // The system gives the window the scale of the monitor it covers most: the primary's, the
    // one it was sized at.
    EXPECT_EQ(d.desk.MonitorFromRect(r), d.desk.Primary());
    return outer.width > work.width || outer.height > work.height;
}

TEST(OptionsPlace, OnThePrimaryMonitorsWorkAreaOnEveryDesk) {
    for (const NamedDesk& d : ChangedDesks())
        ExpectOnThePrimaryMonitorsWorkArea(d);
    for (const NamedDesk& d : CrampedDesks())
        EXPECT_TRUE(ExpectOnThePrimaryMonitorsWorkArea(d)) << d.name << " leaves the window room";
}

}  // namespace
}  // namespace vorik
