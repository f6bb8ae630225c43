// Where a maximised or minimised frame comes back to, kept in the system's window placement.
#pragma once

#include <optional>

#include "common/geometry.h"
#include "common/monitors.h"
#include "frame/frame_window.h"

namespace vorik {

// The placement counts a top-level window's normal bounds in workspace coordinates, 0,0 being
// the work area's top-left corner: screen pixels less the offset of the work area of the window's
// monitor from that monitor's corner. A taskbar on the left or at the top of that monitor shifts
// them by its thickness; elsewhere they are the screen's.
PixelBounds ScreenFromWorkspace(const PixelBounds& r, const MonitorArea& windowMonitor);
PixelBounds WorkspaceFromScreen(const PixelBounds& r, const MonitorArea& windowMonitor);

// The system's side: the placement's normal rectangle, and the monitor the window is on as the
// system counts it (for a minimised window, the one it was on before it was minimised).
class PlacementPort {
  public:
    virtual ~PlacementPort() = default;
    virtual std::optional<PixelBounds> PlacementRect() const = 0;  // workspace coordinates
    virtual void SetPlacementRect(const PixelBounds& workspace) = 0;
    virtual std::optional<MonitorArea> WindowMonitor() const = 0;
};

// The window's normal bounds in screen pixels. Set while it is maximised or minimised, they wait
// and are written as it is restored. Written at once, the placement would show the window in its
// state again: SW_SHOWMAXIMIZED and SW_SHOWMINIMIZED activate it (while the user changes the
// scale in Settings), and the command that does not loses a minimised window's way back to
// maximised (WPF_RESTORETOMAXIMIZED holds with SW_SHOWMINIMIZED only).
class NormalPlace {
  public:
    NormalPlace(const FrameWindow& window, PlacementPort& placement)
        : window_(window), placement_(placement) {}

    PixelBounds Get() const;
    void Set(const PixelBounds& bounds);
    // The bounds waiting, if any: into the placement while the window is maximised or minimised
    // (as the restore begins), else returned for the window to take at once.
    std::optional<PixelBounds> WritePending();

  private:
    const FrameWindow& window_;
    PlacementPort& placement_;
    std::optional<PixelBounds> pending_;
};

}  // namespace vorik
