// A model of the Windows window manager's rules that Wine does not show, for the unit tests: a
// desk of monitors, each with its own rectangle, work area and effective DPI. Each rule names the
// page of Microsoft's documentation it follows; nothing here is a guess at undocumented
// behaviour, and where the documentation leaves a choice open the comment says which one the
// model makes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "common/monitors.h"
#include "common/scale.h"
#include "unit/support/printers.h"

namespace vorik::testing {

enum class TaskbarSide { Bottom, Left, Top, Right };

struct Taskbar {
    TaskbarSide side = TaskbarSide::Bottom;
    int32_t thickness = 40;
    // An auto-hide taskbar reserves nothing: "SPI_GETWORKAREA ... the portion of the screen not
    // obscured by the system taskbar or by application desktop toolbars" (SystemParametersInfo),
    // and a hidden bar obscures nothing. ABM_SETAUTOHIDEBAR (SHAppBarMessage).
    bool autoHide = false;
};

struct DeskMonitor {
    PixelBounds rect;  // virtual-screen pixels; the primary's top-left corner is 0,0
    int dpi = 96;      // effective DPI (GetDpiForMonitor, MDT_EFFECTIVE_DPI)
    bool primary = false;
    std::optional<Taskbar> taskbar;  // where the taskbar stands on this monitor, if it does

    // rcWork of MONITORINFO: the monitor less what a visible taskbar takes.
    PixelBounds Work() const;
    // With the edge a taskbar set to hide waits on: "ABM_GETAUTOHIDEBAREX: retrieves the handle
    // to the autohide appbar associated with the specified edge of the specified monitor"
    // (SHAppBarMessage).
    MonitorArea Area() const;
    Scale GetScale() const { return Scale(dpi); }
};

class Desk {
  public:
    Desk() = default;
    explicit Desk(std::vector<DeskMonitor> monitors) : monitors_(std::move(monitors)) {}

    const std::vector<DeskMonitor>& Monitors() const { return monitors_; }
    const DeskMonitor& Monitor(size_t i) const { return monitors_.at(i); }
    size_t Primary() const;

    // MonitorFromRect: "the monitor that has the largest area of intersection with the
    // rectangle"; with MONITOR_DEFAULTTONEAREST, when none intersects, "the display monitor that
    // is nearest to the rectangle" (MonitorFromRect). Empty only when the desk has no monitor.
    std::optional<size_t> MonitorFromRect(const PixelBounds& r) const;
    // MONITOR_DEFAULTTONULL: empty when the rectangle intersects no monitor.
    std::optional<size_t> MonitorFromRectOrNull(const PixelBounds& r) const;

    // What the program reads of the desk through EnumDisplayMonitors and GetMonitorInfo, in the
    // order the system lists them; the primary flagged as MONITORINFOF_PRIMARY flags it.
    std::vector<MonitorArea> Areas() const;
    std::vector<ScaledMonitor> Scaled() const;
    std::vector<PixelBounds> Rects() const;  // the monitors' rectangles alone

    // WM_GETMINMAXINFO, MINMAXINFO: the structure comes filled for the primary monitor
    // ("ptMaxSize: for top-level windows, this value is based on the width of the primary
    // monitor"; "ptMaxPosition ... based on the position of the primary monitor").
    struct MaxInfo {
        PixelPoint maxSize, maxPosition;
    };
    MaxInfo DefaultMaxInfo() const;
    // MINMAXINFO, Remarks: "For systems with multiple monitors, the ptMaxSize and ptMaxPosition
    // members describe the maximized size and position of the window on the primary monitor,
    // even if the window ultimately maximizes onto a secondary monitor. In that case, the window
    // manager adjusts these values to compensate for differences between the primary monitor
    // and the monitor that displays the window." The compensation, as the window manager's
    // developers describe it ("How does the window manager adjust ptMaxSize and ptMaxPosition
    // for multiple monitors?", The Old New Thing, 2015-05-01): ptMaxPosition moves to the
    // corresponding place on the window's monitor; ptMaxSize, when it is at least the primary
    // monitor's size, grows by the difference between the two monitors' sizes.
    // The rectangle the system proposes for a window maximised on monitor `on`, from the answer.
    PixelBounds MaximisedRect(const MaxInfo& answered, size_t on) const;

    // WINDOWPLACEMENT, Remarks: for a top-level window without WS_EX_TOOLWINDOW, ptMinPosition,
    // ptMaxPosition and rcNormalPosition are "in workspace coordinates", which "take the
    // locations and sizes of application toolbars (including the taskbar) into account.
    // Workspace coordinate (0,0) is the upper-left corner of the work area". The page speaks of
    // one work area; the model counts each window from the work area of its own monitor (`on`,
    // as MonitorFromWindow gives it), moved by as much as that work area is from the monitor's
    // corner, so that on the primary monitor 0,0 is its work area's corner as the page says and
    // a window elsewhere keeps its virtual-screen place but for that offset.
    PixelBounds ToWorkspace(const PixelBounds& screen, size_t on) const;
    PixelBounds FromWorkspace(const PixelBounds& workspace, size_t on) const;

    // Display changes. Each returns nothing: the caller delivers WM_DISPLAYCHANGE (a monitor
    // added, removed or moved: "sent to all windows when the display resolution has changed")
    // or WM_SETTINGCHANGE with SPI_SETWORKAREA (a taskbar moved, resized or set to hide).
    void Unplug(size_t i);
    void SetTaskbar(size_t i, std::optional<Taskbar> taskbar);
    // A new scale for monitor `i`. Its taskbar follows: the documentation gives the bar no size
    // in pixels, and the model keeps its thickness in effective pixels, as a window aware of
    // each monitor's scale keeps its own ("High DPI Desktop Application Development on
    // Windows"): 40 pixels at 100 % are 60 at 150 %, and the work area shrinks by the
    // difference.
    void SetDpi(size_t i, int dpi);

  private:
    // How far monitor `on`'s work area is from its corner.
    PixelPoint WorkOffset(size_t on) const;
    std::vector<DeskMonitor> monitors_;
};

// The desks every placement rule is run on.
struct NamedDesk {
    std::string name;
    Desk desk;
};
std::vector<NamedDesk> MixedDesks();    // monitors of different scales
std::vector<NamedDesk> TaskbarDesks();  // one scale; the taskbar on each side, and hidden
// Monitors of different scales, the secondary's taskbar on its left or at its top: there a
// window's workspace coordinates are not its screen's.
std::vector<NamedDesk> SecondaryTaskbarDesks();
std::vector<NamedDesk> AllDesks();

// Intersection area of two rectangles, 0 when they do not meet.
int64_t IntersectionArea(const PixelBounds& a, const PixelBounds& b);

}  // namespace vorik::testing
