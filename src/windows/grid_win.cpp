#include "windows/grid_win.h"

#include "common/rounding.h"
#include "windows/grid.h"

namespace vorik {
namespace {

constexpr wchar_t kGridClass[] = L"VorikGrid";

}  // namespace

bool GridOverlay::EnsureCreated(HWND frame) {
    frame_ = frame;
    if (hwnd_) return true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterClassOnce(instance, kGridClass, 0,
                           static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)))) {
        return false;
    }
    accessible_.SetSource(this);
    // Owned by the frame, so it stays above the always-on-top frame; no taskbar button.
    return CreateWindowFor(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kGridClass, L"", WS_POPUP, 0, 0, 0, 0,
                           frame, nullptr, instance) != nullptr;
}

void GridOverlay::ShowGridOverlay(HWND frame, const GridRequest& request,
                                  const std::function<bool()>& captureArea,
                                  const CaptureSurfaces& capture) {
    const bool wasVisible = Visible();
    bool created = EnsureCreated(frame);
    if (created) {
        const CaptureSource& a = request.area;
        SetWindowPos(hwnd_, nullptr, a.x, a.y, a.width, a.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Empties the clipboard too, whether or not there is an overlay to show. A failed capture
    // leaves the previous one in the image: no overlay shows it as this one.
    bool captured = captureArea();
    if (!created || !captured) return;
    PaintCapture(capture);
    DrawLines(request);
    InvalidateRect(hwnd_, nullptr, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    shownShift_ = request.shift;
    if (!wasVisible && onVisibility_) onVisibility_(true, shownShift_);
}

void GridOverlay::PaintCapture(const CaptureSurfaces& capture) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    WindowDc screen(nullptr);
    if (!screen) return;
    if (!canvas_ || canvasWidth_ != client.right || canvasHeight_ != client.bottom) {
        canvas_ = MakeCompatibleBitmap(screen.Get(), client.right, client.bottom);
        canvasWidth_ = canvas_ ? client.right : 0;
        canvasHeight_ = canvas_ ? client.bottom : 0;
    }
    MemoryDc to(screen.Get()), from(screen.Get());
    if (!canvas_ || !to || !from) return;
    SelectGuard target(to.Get(), canvas_.Get());
    FillRect(to.Get(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!capture.Image()) return;
    SelectGuard source(from.Get(), capture.Image());
    BitBlt(to.Get(), 0, 0, capture.Width(), capture.Height(), from.Get(), 0, 0, SRCCOPY);
}

void GridOverlay::DrawLines(const GridRequest& request) {
    if (!canvas_) return;
    const Scale& s = request.scale;
    OverlayInputs in{s.ToTwips(canvasWidth_),   s.ToTwips(canvasHeight_), request.frameClientWidth,
                     request.frameClientHeight, request.interval,         s};
    OverlayDrawing drawing = PlanOverlay(request.shift, in);
    if (drawing.lines.empty()) return;
    WindowDc screen(nullptr);
    MemoryDc dc(screen.Get());
    Pen pen = MakeSolidPen(1, static_cast<COLORREF>(drawing.colour));
    if (!dc || !pen) return;
    SelectGuard target(dc.Get(), canvas_.Get());
    SelectGuard usePen(dc.Get(), pen.Get());
    SetROP2(dc.Get(), R2_COPYPEN);
    for (const Line& line : drawing.lines) {
        MoveToEx(dc.Get(), s.ToPixels(line.x1), s.ToPixels(line.y1), nullptr);
        LineTo(dc.Get(), s.ToPixels(line.x2), s.ToPixels(line.y2));
    }
}

bool GridOverlay::HideWithBeep() {
    if (!Visible()) return false;
    MessageBeep(MB_OK);
    Hide();
    return true;
}

void GridOverlay::Hide() {
    if (!Visible()) return;
    bool active = GetActiveWindow() == hwnd_;
    ShowWindow(hwnd_, SW_HIDE);
    // The keys go back to the frame, not to whichever window the system would pick.
    if (active && frame_) {
        SetForegroundWindow(frame_);
        SetFocus(frame_);
    }
    if (onVisibility_) onVisibility_(false, shownShift_);
}

LRESULT GridOverlay::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND: return 1;  // the canvas covers the window
        case WM_PAINT: {
            PaintDc paint(hwnd_);
            RECT client{};
            GetClientRect(hwnd_, &client);
            MemoryDc from(paint.Get());
            if (!canvas_ || !from) {
                FillRect(paint.Get(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                return 0;
            }
            SelectGuard source(from.Get(), canvas_.Get());
            BitBlt(paint.Get(), 0, 0, canvasWidth_, canvasHeight_, from.Get(), 0, 0, SRCCOPY);
            return 0;
        }
        // Held keys repeat here: the picture stays as the first press made it. Alt+F4 included.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR:
        case WM_SYSCHAR: return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CLOSE: Hide(); return 0;
        case WM_GETOBJECT:
            if (LRESULT object = accessible_.OnGetObject(hwnd_, wp, lp)) return object;
            break;
        case WM_DESTROY: accessible_.Disconnect(); return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
