#include "windows/viewer_win.h"

#include <algorithm>
#include <utility>

#include "common/rounding.h"
#include "windows/keypad_access.h"
#include "windows/viewer_fit.h"
#include "win/app_icon.h"
#include "win/dpi.h"
#include "win/input.h"
#include "win/modal.h"
#include "win/monitors.h"
#include "win/text.h"

namespace vorik {
namespace {

constexpr wchar_t kViewerClass[] = L"VorikViewer";
constexpr wchar_t kViewerCaption[] = L"Vorik-ビューア";
// Sizable, with a system menu and a minimise box but no maximise box.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_APPWINDOW;  // a taskbar button of its own
constexpr float kViewerDesignWidth = 4470;
constexpr float kViewerDesignHeight = 3960;
constexpr wchar_t kCloseMessage[] =
    L"再度ビューアを起動するには[O](オー)キーまたは[W]キーを押して\r\n"
    L"オプションウインドウで「起動しない」をOFFにして下さい";

}  // namespace

Viewer::Viewer(Options& options) : options_(options) {}

void Viewer::ShowViewer(HWND frame, HBITMAP capture, int captureWidth, int captureHeight) {
    Attach(frame);
    SetCaptureSize(captureWidth, captureHeight);
    // At the end of a timed capture another program may be in front: the viewer then shows
    // behind it and nothing of ours asks for the activation.
    const bool ours = ForegroundIsOurs();
    // Creating it places it, so the fit reads the placed size.
    if (EnsureCreated()) {
        Fit(capture, captureWidth, captureHeight);
        Show(ours);
    }
    if (ours) FocusFrame();
}

void Viewer::ShowPlain(HWND frame) {
    Attach(frame);
    if (EnsureCreated()) Show();
}

void Viewer::SetCaptureSize(int captureWidth, int captureHeight) {
    captureWidth_ = captureWidth;
    captureHeight_ = captureHeight;
}

void Viewer::Close() {
    if (hwnd_) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Viewer::Attach(HWND frame) {
    frame_ = frame;
}

int Viewer::Pixels(float twips) const {
    return scale_.ToPixels(twips);
}

bool Viewer::EnsureCreated() {
    if (hwnd_) return true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterClassOnce(instance, kViewerClass, 0,
                           static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)))) {
        return false;
    }
    // Created hidden at its design size on the primary monitor, at that monitor's scale; the
    // load step below gives it its place.
    scale_ = ScaleOfMonitorAt(POINT{0, 0});
    if (!CreateWindowFor(kExStyle, kViewerClass, kViewerCaption, kStyle, 0, 0,
                         Pixels(kViewerDesignWidth), Pixels(kViewerDesignHeight), nullptr, nullptr,
                         instance)) {
        return false;
    }
    scale_ = ScaleOfWindow(hwnd_);
    image_ = Box{};
    displayed_ = false;
    if (picture_.Create(hwnd_, viewer_id::Picture, RGB(0, 0, 0), true)) {
        picture_.SetPainter([this](HDC dc, const RECT& client) { PaintImage(dc, client); });
        NamePicture();
    }
    Place();
    return true;
}

void Viewer::Place() {
    if (frame_) UseIconsOf(hwnd_, frame_);
    Extent screen{scale_.ToTwips(GetSystemMetrics(SM_CXSCREEN)),
                  scale_.ToTwips(GetSystemMetrics(SM_CYSCREEN))};
    RECT f{};
    if (frame_) GetWindowRect(frame_, &f);
    Box frame = scale_.ToTwips(BoundsOf(f));
    ViewerPlacement p = PlaceViewer(screen, frame);
    SetWindowPos(hwnd_, nullptr, Pixels(static_cast<float>(p.left)),
                 Pixels(static_cast<float>(p.top)), Pixels(p.width), Pixels(p.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

Extent Viewer::CaptureTwips() const {
    return {scale_.ToTwips(captureWidth_), scale_.ToTwips(captureHeight_)};
}

void Viewer::Fit(HBITMAP capture, int captureWidth, int captureHeight) {
    RECT inner{};
    GetClientRect(hwnd_, &inner);
    image_ = FitViewerImage(image_, CaptureTwips(),
                            {scale_.ToTwips(inner.right), scale_.ToTwips(inner.bottom)});
    TakeSnapshot(capture, captureWidth, captureHeight);
    MoveImage();
}

void Viewer::TakeSnapshot(HBITMAP capture, int width, int height) {
    if (!capture || width <= 0 || height <= 0) {
        snapshot_.Reset();  // nothing captured yet: an empty, black viewer
        NamePicture();
        return;
    }
    // A copy, so that later captures leave the viewer alone until its next refresh.
    WindowDc screen(nullptr);
    if (!screen) return;
    MemoryDc from(screen.Get()), to(screen.Get());
    Bitmap copy = MakeCompatibleBitmap(screen.Get(), width, height);
    if (!from || !to || !copy) return;
    {
        SelectGuard source(from.Get(), capture);
        SelectGuard target(to.Get(), copy.Get());
        // A bitmap still selected into another DC cannot be selected here: keep the old picture.
        if (GetCurrentObject(from.Get(), OBJ_BITMAP) != capture) return;
        if (!BitBlt(to.Get(), 0, 0, width, height, from.Get(), 0, 0, SRCCOPY)) return;
    }
    snapshot_ = std::move(copy);
    snapshotWidth_ = width;
    snapshotHeight_ = height;
    NamePicture();
}

void Viewer::NamePicture() {
    // The picture's text is the name screen readers give it; nothing draws it.
    const bool shown = snapshot_.Get() != nullptr;
    const std::wstring name =
        ViewerPictureName(shown ? snapshotWidth_ : 0, shown ? snapshotHeight_ : 0);
    SetWindowTextW(picture_.Hwnd(), name.c_str());
}

void Viewer::Show(bool activate) {
    bool first = !displayed_;
    ShowWindow(hwnd_, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    // Already shown, it may lie under another window: it comes to the front either way, and
    // takes the activation only where ShowWindow gave it.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    displayed_ = true;
    // The first display lays the image out from the window's size, as a resize does.
    if (first) Relayout();
}

void Viewer::OnMonitorsChanged() {
    // From here on the monitor the viewer stands on after the change.
    const std::optional<PixelBounds> wasOn = std::exchange(monitor_, MonitorOf(hwnd_));
    if (IsIconic(hwnd_) || IsZoomed(hwnd_)) return;  // the system finds those a monitor itself
    RECT outer{};
    POINT client{0, 0};
    if (!GetWindowRect(hwnd_, &outer) || !ClientToScreen(hwnd_, &client)) return;
    // The caption: what the user grabs the window by.
    const PixelBounds bounds = BoundsOf(outer);
    BringBackOnAMonitor(hwnd_, {bounds,
                                {bounds.left, bounds.top, bounds.width, client.y - outer.top},
                                std::nullopt,
                                wasOn});
}

void Viewer::Relayout() {
    if (!hwnd_ || !picture_.Hwnd()) return;  // still being created
    RECT outer{}, inner{};
    GetWindowRect(hwnd_, &outer);
    GetClientRect(hwnd_, &inner);
    image_ = RelayoutViewerImage(
        image_, CaptureTwips(),
        {scale_.ToTwips(outer.right - outer.left), scale_.ToTwips(outer.bottom - outer.top)},
        {scale_.ToTwips(inner.right), scale_.ToTwips(inner.bottom)});
    MoveImage();
}

void Viewer::OnDpiChanged(const DpiChange& change) {
    scale_ = change.scale;
    TakeSuggestedRect(hwnd_, change);
    // Also when the size stayed: the picture's box in twips is placed at the new scale.
    Relayout();
}

void Viewer::MoveImage() {
    if (!picture_.Hwnd()) return;
    int left = Pixels(image_.left), top = Pixels(image_.top);
    int width = std::max(0, Pixels(image_.width)), height = std::max(0, Pixels(image_.height));
    MoveWindow(picture_.Hwnd(), left, top, width, height, TRUE);
    InvalidateRect(picture_.Hwnd(), nullptr, FALSE);  // a new picture in an unchanged box
}

void Viewer::PaintImage(HDC dc, const RECT& client) {
    PaintStretched(dc, client, snapshot_.Get(), snapshotWidth_, snapshotHeight_);
}

void Viewer::FocusFrame() {
    HandFocusTo(frame_);
}

void Viewer::OnCloseRequest() {
    if (closing_) return;  // a second request while the message is up
    closing_ = true;
    const std::wstring title = frame_ ? WindowText(frame_) : std::wstring();
    // Modal to the whole program (no capture can start under it), and topmost, so the
    // always-on-top frame cannot hide it.
    ShowMessage(nullptr, kCloseMessage, title.c_str(),
                MB_OK | MB_ICONINFORMATION | MB_TASKMODAL | MB_TOPMOST);
    options_.showViewer = false;
    DestroyWindow(hwnd_);
}

void Viewer::OnDestroy() {
    snapshot_.Reset();
    snapshotWidth_ = snapshotHeight_ = 0;
    image_ = Box{};
    displayed_ = false;
    closing_ = false;
}

LRESULT Viewer::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE: Relayout(); return 0;
        case WM_DPICHANGED: OnDpiChanged(ReadDpiChange(wp, lp)); return 0;
        // A monitor unplugged, or its layout or work area changed.
        case WM_DISPLAYCHANGE: OnMonitorsChanged(); break;
        case WM_SETTINGCHANGE:
            if (wp == SPI_SETWORKAREA) OnMonitorsChanged();
            break;
        case WM_WINDOWPOSCHANGED:
            // What a display change finds gone or still there; the default handling follows.
            monitor_ = MonitorOf(hwnd_);
            break;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) break;
            // Never keeps the focus: keys belong to the frame.
            FocusFrame();
            return 0;
        case WM_CLOSE: OnCloseRequest(); return 0;
        case WM_DESTROY: OnDestroy(); return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
