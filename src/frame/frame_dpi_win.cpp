// The frame's scale and placement on the Win32 side: DPI changes, the maximised bounds, the
// monitors under it and the saved place's scale. The rules are frame_dpi's and the logic's.
#include "frame/frame_win.h"

#include "common/maximised.h"
#include "win/dpi.h"
#include "win/geometry_win.h"
#include "win/monitors.h"

namespace vorik {

void Frame::InitDisplayScale() {
    // The manifest makes the process aware of each monitor's scale before any window exists.
    logic_.ApplyDisplayScale(ProcessDpiAware(), ScaleOfWindow(hwnd_));
    ApplyScaleToWindow();
}

void Frame::OnDpiChanged(const DpiChange& change) {
    std::optional<PixelPoint> pointer;
    if (POINT p; GetCursorPos(&p)) pointer = PixelPoint{p.x, p.y};
    logic_.OnDpiChanged(change.scale, BoundsOf(change.suggested), pointer);
    ApplyScaleToWindow();
    glyphsWidth_ = glyphsHeight_ = 0;  // the title glyphs are drawn again for the new scale
    InvalidateRect(hwnd_, nullptr, TRUE);
    InvalidateRect(titleButtons_.Hwnd(), nullptr, TRUE);
}

void Frame::TakeScaleOfSavedPlace(const Scale& scale) {
    if (scale == logic_.GetScale()) return;
    // Not shown yet: the frame is made on that monitor, and takes its scale there.
    logic_.ApplyDisplayScale(ProcessDpiAware(), scale);
    ApplyScaleToWindow();
}

void Frame::OnMonitorsChanged() {
    // From here on the monitor the frame stands on after the change.
    const std::optional<PixelBounds> wasOn = std::exchange(monitor_, MonitorOf(hwnd_));
    // Maximised or minimised, the system finds the frame a monitor itself.
    if (State() != WindowState::Normal) return;
    const PixelBounds outer = OuterBounds();
    PixelBounds strip = logic_.GetScale().ToPixels(logic_.TitleStripBox());
    strip.left += outer.left;
    strip.top += outer.top;
    const int32_t holeTop = outer.top + logic_.Capture().top;
    // A move runs no layout pass: the caption follows by itself.
    if (BringBackOnAMonitor(hwnd_, {outer, strip, holeTop, wasOn})) logic_.UpdateCaption();
}

void Frame::ApplyScaleToWindow() {
    // The title font follows the frame's scale: 11.25 points.
    titleFont_ = MakeFont(MulDiv(1125, logic_.GetScale().Dpi(), 7200), FW_NORMAL, SHIFTJIS_CHARSET,
                          DEFAULT_QUALITY, DEFAULT_PITCH, L"游ゴシック");
    SendMessageW(titleStrip_, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.Get()), TRUE);
}

LRESULT Frame::OnGetDpiScaledSize(UINT dpi, SIZE* asked) const {
    // The capture area keeps its pixels: only the strip and the margins scale.
    const std::optional<PixelSize> size = logic_.ScaledSizeFor(Scale(static_cast<int>(dpi)));
    if (!size || !asked) return FALSE;
    *asked = {size->width, size->height};
    return TRUE;
}

void Frame::OnGetMinMaxInfo(MINMAXINFO& info) const {
    // Maximised, the frame fills the work area of its own monitor, whichever monitor that is; a
    // borderless window would otherwise cover the whole monitor, taskbar and all.
    if (const std::optional<MonitorArea> m = MonitorAreaOf(hwnd_, TaskbarEdges::Read)) {
        const MaxPlacement max = MaximisedPlacement(*m);
        info.ptMaxPosition = {max.position.x, max.position.y};
        info.ptMaxSize = {max.size.width, max.size.height};
    }
}

void Frame::OnWindowPosChanging(WINDOWPOS& pos) const {
    // The system grows the answer above by the difference between a larger monitor and the
    // primary one: the size is set here, where it is no longer adjusted.
    if (!IsZoomed(hwnd_) || (pos.flags & (SWP_NOMOVE | SWP_NOSIZE)) != 0) return;
    if (const std::optional<PixelBounds> max =
            MaximisedBounds(BoundsOf(pos), MonitorAreas(TaskbarEdges::Read))) {
        pos.x = max->left, pos.y = max->top, pos.cx = max->width, pos.cy = max->height;
    }
}

LRESULT Frame::OnWindowPosChanged(WPARAM wp, LPARAM lp) {
    // The default handling sends WM_SIZE, and so the layout pass, first.
    const LRESULT result = DefWindowProcW(hwnd_, WM_WINDOWPOSCHANGED, wp, lp);
    OnPlaced(*reinterpret_cast<const WINDOWPOS*>(lp));
    return result;
}

void Frame::OnPlaced(const WINDOWPOS& placed) {
    constexpr UINT kPlaced = SWP_NOMOVE | SWP_NOSIZE;
    if ((placed.flags & kPlaced) == kPlaced &&
        !(placed.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED))) {
        return;  // only the z-order changed
    }
    monitor_ = MonitorOf(hwnd_);  // what a display change finds gone or still there
    if (State() == WindowState::Normal) WritePendingNormal();
    // A border may now lie under a pointer that has not moved.
    HoverAtPointer();
    events_.OnFramePlaced();
}

}  // namespace vorik
