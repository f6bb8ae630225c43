// The frame's window double standing on a desk: after every move or size change the desk decides
// the window's monitor and, when that monitor's DPI differs from the window's, sends the DPI
// messages the way Windows does, from inside the move that caused them. Maximising goes through
// WM_GETMINMAXINFO, the system's adjustment of its answer and WM_WINDOWPOSCHANGING. The bounds
// a restore gives are the system's, in screen pixels, read and written through the window
// placement in workspace coordinates as the Win32 frame reads and writes them.
#pragma once

#include <algorithm>
#include <optional>

#include "common/maximised.h"
#include "frame/frame_dpi.h"
#include "frame/normal_place.h"
#include "unit/frame_fakes.h"
#include "unit/support/desk.h"

namespace vorik::testing {

class DeskFrameWindow : public FakeFrameWindow, public PlacementPort {
  public:
    Desk* desk = nullptr;
    int dpi = 96;  // the window's DPI as the system holds it
    // Where the pointer is, for the DPI change's handler to read (GetCursorPos).
    std::optional<PixelPoint> pointer;

    int dpiChanges = 0;  // WM_DPICHANGED messages sent
    int depth = 0;       // DPI changes under way, one inside another
    int deepest = 0;     // the most that were ever under way at once
    // A runaway: the window and the system kept undoing each other's DPI changes.
    static constexpr int kRunaway = 8;

    // The monitor the window is on now, as MonitorFromWindow decides it: "If the window is
    // currently minimized, MonitorFromWindow uses the rectangle of the window before it was
    // minimized" (MonitorFromWindow): the maximised one, or where a restore puts it.
    size_t MonitorIndex() const {
        if (state != WindowState::Minimised) return *desk->MonitorFromRect(OuterBounds());
        return *desk->MonitorFromRect(
            maximisedBeforeMinimised.value_or(FakeFrameWindow::NormalBounds()));
    }

    // The normal bounds over the placement, by the same code as the Win32 frame's.
    PixelBounds NormalBounds() const override { return normal.Get(); }
    void SetNormalBounds(const PixelBounds& b) override { normal.Set(b); }
    void SetState(WindowState s) override {
        if (s == WindowState::Normal) {
            if (const std::optional<PixelBounds> b = normal.WritePending()) SetOuterBounds(*b);
        }
        if (s == WindowState::Minimised && state != WindowState::Minimised) {
            maximisedBeforeMinimised.reset();
            if (state == WindowState::Maximised) maximisedBeforeMinimised = OuterBounds();
        }
        FakeFrameWindow::SetState(s);
    }

    // GetWindowPlacement and SetWindowPlacement: the system keeps the normal rectangle in
    // screen pixels (the pages leave this open; the model's choice keeps a window where it was
    // when a taskbar moves) and counts it in workspace coordinates at each call.
    std::optional<PixelBounds> PlacementRect() const override {
        return desk->ToWorkspace(FakeFrameWindow::NormalBounds(), MonitorIndex());
    }
    void SetPlacementRect(const PixelBounds& workspace) override {
        const PixelBounds b = desk->FromWorkspace(workspace, MonitorIndex());
        if (state == WindowState::Normal) {
            SetOuterBounds(b);
        } else {
            FakeFrameWindow::SetNormalBounds(b);
        }
    }
    std::optional<MonitorArea> WindowMonitor() const override {
        return desk->Monitor(MonitorIndex()).Area();
    }

    // "The DPI of the monitor hosting the window changes": the user picked another scale for
    // monitor `i` (WM_DPICHANGED), and its taskbar, and so its work area, follow. The pages do
    // not say whether the window hears of the scale or of the new work area first: `barFirst`
    // picks. A maximised window is offered the bounds it has, then fitted to the new work area
    // once both have happened; a minimised one the bounds it has; a normal one its size at the
    // new DPI at its own place.
    void ChangeMonitorDpi(size_t i, int newDpi, bool barFirst = true) {
        const std::optional<Taskbar> bar = desk->Monitor(i).taskbar;
        desk->SetDpi(i, newDpi);
        const std::optional<Taskbar> scaledBar = desk->Monitor(i).taskbar;
        if (!barFirst) desk->SetTaskbar(i, bar);
        ChangeDpiOfWindowOn(i, newDpi);
        desk->SetTaskbar(i, scaledBar);
        if (state == WindowState::Maximised && MonitorIndex() == i) {
            const PixelBounds m = MaximiseTo();
            if (m == OuterBounds()) return;
            left = m.left, top = m.top, width = m.width, height = m.height;
            logic->ResizeLayout();
        }
    }

  protected:
    // "WM_DPICHANGED: sent when the effective dots per inch (dpi) for a window has changed ...
    // The window is moved to a new monitor that has a different DPI." A move made by
    // SetWindowPos sends it before SetWindowPos returns, so a move made inside the handler may
    // send the next one, nested.
    void AfterPlaced() override {
        if (!desk || state != WindowState::Normal || depth >= kRunaway) return;
        const int monitorDpi = desk->Monitor(MonitorIndex()).dpi;
        if (monitorDpi == dpi) return;
        const Scale from(dpi), to(monitorDpi);
        dpi = monitorDpi;
        // WM_GETDPISCALEDSIZE: "the pending size of the window after a user-initiated move or a
        // call to SetWindowPos" goes in; "if the application responds to this message, the
        // resulting size will be the candidate rectangle sent to WM_DPICHANGED". Without an
        // answer the size scales linearly ("DefWindowProc ... tells the system to use the
        // default linear behavior").
        PixelSize size{width * to.Dpi() / from.Dpi(), height * to.Dpi() / from.Dpi()};
        if (const std::optional<PixelSize> asked = logic->ScaledSizeFor(to)) size = *asked;
        // The documentation gives the suggested rectangle's size, not its place: the model keeps
        // the pending top-left corner. The frame must not rely on either corner in a drag.
        const PixelBounds suggested{left, top, size.width, size.height};
        ++dpiChanges;
        ++depth;
        deepest = std::max(deepest, depth);
        logic->OnDpiChanged(to, suggested, pointer);
        --depth;
    }

    // Maximising: WM_GETMINMAXINFO comes filled for the primary monitor, the window answers, the
    // system adjusts the answer for the window's own monitor (MINMAXINFO, Remarks), and the
    // window sees the result in WM_WINDOWPOSCHANGING, where it may change it.
    PixelBounds MaximiseTo() override {
        const size_t on = MonitorIndex();
        Desk::MaxInfo info = desk->DefaultMaxInfo();
        const MaxPlacement answer = MaximisedPlacement(desk->Monitor(on).Area());
        info.maxSize = {answer.size.width, answer.size.height};
        info.maxPosition = answer.position;
        const PixelBounds proposed = desk->MaximisedRect(info, on);
        return vorik::MaximisedBounds(proposed, desk->Areas()).value_or(proposed);
    }

  private:
    // WM_DPICHANGED to the window, if it is on monitor `i` and not yet at that DPI.
    void ChangeDpiOfWindowOn(size_t i, int newDpi) {
        if (MonitorIndex() != i || newDpi == dpi) return;
        const Scale from(dpi), to(newDpi);
        dpi = newDpi;
        PixelBounds suggested = OuterBounds();
        if (state == WindowState::Normal) {
            suggested.width = width * to.Dpi() / from.Dpi();
            suggested.height = height * to.Dpi() / from.Dpi();
            if (const std::optional<PixelSize> asked = logic->ScaledSizeFor(to)) {
                suggested.width = asked->width, suggested.height = asked->height;
            }
        }
        ++dpiChanges;
        logic->OnDpiChanged(to, suggested, pointer);
    }

    NormalPlace normal{*this, *this};
    // The rectangle a window minimised from maximised had before (MonitorFromWindow).
    std::optional<PixelBounds> maximisedBeforeMinimised;
};

// A frame's logic and commands on a window standing on a desk, made at the DPI of the monitor
// under `outer`.
struct DeskFrame {
    DeskFrameWindow window;
    FakeEffects effects;
    Options options;
    FrameLogic logic{window};
    Commands commands{logic, window, effects, options};

    // A frame whose capture area is `area` pixels, its top-left corner at `at`.
    DeskFrame(Desk& desk, PixelPoint at, PixelSize area = {640, 480}) {
        window.logic = &logic;
        effects.window = &window;
        window.desk = &desk;
        window.left = at.x, window.top = at.y;
        window.width = window.height = 1;
        window.dpi = desk.Monitor(*desk.MonitorFromRect({at.x, at.y, 1, 1})).dpi;
        logic.ApplyDisplayScale(true, Scale(window.dpi));
        const PixelSize outer = OuterSizeForCapture(area, Scale(window.dpi), 0, {0, 0});
        window.width = outer.width, window.height = outer.height;
        logic.ResizeLayout();
    }
};

// The hole as a capture reads it: on the screen, in pixels.
inline CaptureSource Hole(const DeskFrame& f) {
    return CaptureSourceFor(f.logic.Capture(), f.window.OuterBounds());
}

}  // namespace vorik::testing
