#include "windows/keypad_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include "common/rounding.h"
#include "common/keys.h"
#include "win/input.h"
#include "win/dpi.h"
#include "win/modal.h"
#include "win/monitors.h"
#include "windows/keypad_access.h"

namespace vorik {
namespace {

constexpr wchar_t kPadClass[] = L"VorikKeyPad";
constexpr int kPictureHeight = 50;  // the design height the strip's measures are given for
constexpr const wchar_t* kLabels[kPadButtons] = {L"Copy",  L"Print", L"Save", L"Option",
                                                 L"Timer", L"Log",   L"Grid", L"Help"};

int TextWidth(HDC dc, HFONT font, const wchar_t* text, int length) {
    SelectGuard use(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    return size.cx;
}

int WordWidth(HDC dc, HFONT capital, HFONT rest, const wchar_t* word) {
    return TextWidth(dc, capital, word, 1) +
           TextWidth(dc, rest, word + 1, static_cast<int>(wcslen(word)) - 1);
}

// Eight equal dark buttons with a light edge on white; each word's capital large, the rest small,
// on one baseline. Drawn at the strip's own pixel size, every measure of the 385 x 50 design
// grown with it, so the picture stays crisp at every display scale.
Bitmap DrawButtonStrip(int width, int height) {
    WindowDc screen(nullptr);
    MemoryDc dc(screen.Get());
    Bitmap strip = MakeCompatibleBitmap(screen.Get(), width, height);
    if (!dc || !strip) return strip;
    SelectGuard target(dc.Get(), strip.Get());
    RECT all{0, 0, width, height};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    const double f = static_cast<double>(height) / kPictureHeight;
    auto scaled = [f](int design) { return std::max(1, RoundInt32Clamped(design * f)); };
    Pen edge = MakeSolidPen(scaled(1), RGB(0xC0, 0xC0, 0xC0));
    Brush face = MakeSolidBrush(RGB(0x40, 0x40, 0x40));
    auto font = [](int pixels, int weight) {
        return MakeFont(pixels, weight, DEFAULT_CHARSET, ANTIALIASED_QUALITY,
                        VARIABLE_PITCH | FF_SWISS, L"Arial");
    };
    int capitalSize = scaled(26), restSize = scaled(12);
    Font capital = font(capitalSize, FW_BOLD), rest = font(restSize, FW_NORMAL);
    // Fonts differ between systems: the widest word sets the size, so that every word fits.
    const int room = width / kPadButtons - scaled(6);
    int widest = 0;
    for (const wchar_t* word : kLabels)
        widest = std::max(widest, WordWidth(dc.Get(), capital.Get(), rest.Get(), word));
    if (widest > room) {
        capital = font(capitalSize * room / widest, FW_BOLD);
        rest = font(std::max(scaled(8), restSize * room / widest), FW_NORMAL);
    }
    SelectGuard usePen(dc.Get(), edge.Get());
    SelectGuard useBrush(dc.Get(), face.Get());
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(255, 255, 255));
    SetTextAlign(dc.Get(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const int baseline = scaled(35), inset = scaled(2), rim = scaled(3), corner = scaled(8);
    for (int k = 0; k < kPadButtons; ++k) {
        RECT button{PadSlotEdge(k, width) + inset, rim, PadSlotEdge(k + 1, width) - inset,
                    height - rim};
        RoundRect(dc.Get(), button.left, button.top, button.right, button.bottom, corner, corner);
        const wchar_t* word = kLabels[k];
        const int restLength = static_cast<int>(wcslen(word)) - 1;
        int capWidth = TextWidth(dc.Get(), capital.Get(), word, 1);
        int restWidth = TextWidth(dc.Get(), rest.Get(), word + 1, restLength);
        int x = (button.left + button.right - capWidth - restWidth) / 2;
        // Clipped to its own button whatever the font does.
        {
            SelectGuard use(dc.Get(), capital.Get());
            ExtTextOutW(dc.Get(), x, baseline, ETO_CLIPPED, &button, word, 1, nullptr);
        }
        SelectGuard use(dc.Get(), rest.Get());
        ExtTextOutW(dc.Get(), x + capWidth, baseline, ETO_CLIPPED, &button, word + 1,
                    static_cast<UINT>(restLength), nullptr);
    }
    return strip;
}

}  // namespace

void KeyPad::Start(HWND frame, Relay relay) {
    frame_ = frame;
    relay_ = std::move(relay);
    if (!hwnd_ && !Load()) return;
    FollowFrame();  // placed before it first shows, not in the frame's corner
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void KeyPad::Unload() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool KeyPad::Load() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterClassOnce(instance, kPadClass, 0,
                           static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)))) {
        return false;
    }
    // Borderless, always on top like the frame, no taskbar button. Owned by the frame, so it
    // hides, shows and changes virtual desktops with it. Made at the frame's corner, so it
    // starts on the frame's monitor and at its scale.
    RECT f{};
    if (frame_) GetWindowRect(frame_, &f);
    if (!CreateWindowFor(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPadClass, L"",
                         WS_POPUP | WS_CLIPCHILDREN, f.left, f.top, 0, 0, frame_, nullptr,
                         instance)) {
        return false;
    }
    if (buttonStrip_.Create(hwnd_, keypad_id::ButtonStrip, RGB(255, 255, 255), true)) {
        buttonStrip_.SetPainter([this](HDC dc, const RECT& r) { PaintStrip(dc, r); });
        buttonStrip_.SetMouseHandler(
            [this](UINT msg, WPARAM, LPARAM lp) { return OnImageMouse(msg, lp); });
        buttonStrip_.SetAccessibleButtons(this);
    }
    scale_ = ScaleOfWindow(hwnd_);
    PixelSize size = scale_.ToPixels(TwipSize{kPadDesignWidth, kPadDesignHeight});
    Resize(f.left, f.top, size);
    return true;
}

void KeyPad::Resize(int left, int top, PixelSize size) {
    SetWindowPos(hwnd_, nullptr, left, top, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(hwnd_, &client);
    stripWidth_ = client.right;
    stripHeight_ = client.bottom;
    MoveWindow(buttonStrip_.Hwnd(), 0, 0, stripWidth_, stripHeight_, TRUE);
    // Drawn anew at the pad's own size: crisp at every scale.
    strip_ = DrawButtonStrip(stripWidth_, stripHeight_);
    // Placed again even where the follow rule gives the same corner as before.
    follower_ = PadFollower{};
}

void KeyPad::OnDpiChanged(const DpiChange& change) {
    scale_ = change.scale;
    Resize(change.suggested.left, change.suggested.top,
           scale_.ToPixels(TwipSize{kPadDesignWidth, kPadDesignHeight}));
    FollowFrame();
}

void KeyPad::FollowFrame() {
    RECT f{}, p{};
    if (!hwnd_ || !frame_ || !GetWindowRect(frame_, &f) || !GetWindowRect(hwnd_, &p)) return;
    // The frame's own monitor: a second monitor may lie left of or above the primary one.
    const PixelBounds primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const MonitorArea monitor = MonitorAreaOf(frame_).value_or(MonitorArea{primary, primary});
    const PadSurroundings around =
        SurroundingsOf(BoundsOf(f), {p.right - p.left, p.bottom - p.top}, monitor, scale_);
    if (std::optional<PadPosition> to = follower_.OnFrameMoved(around)) {
        SetWindowPos(hwnd_, nullptr, scale_.ToPixels(static_cast<float>(to->left)),
                     scale_.ToPixels(static_cast<float>(to->top)), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int16_t KeyPad::ButtonAt(int pixelX) const {
    RECT client{};
    GetClientRect(buttonStrip_.Hwnd(), &client);
    return PadButtonIndex(static_cast<float>(pixelX), static_cast<float>(client.right));
}

bool KeyPad::OnImageMouse(UINT msg, LPARAM lp) {
    const bool release = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
    if (release && GetCapture() == buttonStrip_.Hwnd()) ReleaseCapture();
    // No command inside another's dialog; nor may the focus leave that dialog for the frame. The
    // mouse is let go all the same, and the overlay a held Grid showed goes with the release.
    if (ModalUp()) {
        if (release) grid_.HideWithBeep();
        return true;
    }
    int x = GET_X_LPARAM(lp);
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // The release comes back here wherever the pointer goes meanwhile.
            SetCapture(buttonStrip_.Hwnd());
            // G acts while held; every other button acts on its release.
            if (ButtonAt(x) == kPadGridButton && relay_) relay_(key::G, ShiftState());
            FocusFrame();
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            int16_t index = ButtonAt(x);
            if (index == kPadGridButton) {
                grid_.HideWithBeep();
                return true;
            }
            int16_t code = PadKeyCode(index);
            if (code != 0 && relay_) relay_(code, ShiftState());
            FocusFrame();
            return true;
        }
        default: return false;
    }
}

std::wstring KeyPad::GroupName() const {
    return L"キーパッド";
}

std::vector<AccessibleButton> KeyPad::Buttons() const {
    RECT client{};
    GetClientRect(buttonStrip_.Hwnd(), &client);
    return PadAccessibleButtons(client.right, client.bottom);
}

void KeyPad::Press(int index) {
    if (ModalUp()) return;  // as a click: no command inside another's dialog
    const auto button = static_cast<int16_t>(index);
    // An invoke cannot be held: G's first invoke is the press that shows the overlay, the next
    // is the release that takes it away (as does any key released on it meanwhile).
    if (button == kPadGridButton && grid_.HideWithBeep()) return;
    // Through the relay as a click, without modifiers: the keys held now are no part of it.
    const int16_t code = PadKeyCode(button);
    if (code != 0 && relay_) relay_(code, 0);
    FocusFrame();
}

void KeyPad::PaintStrip(HDC dc, const RECT& client) {
    PaintStretched(dc, client, strip_.Get(), stripWidth_, stripHeight_);
}

void KeyPad::FocusFrame() {
    HandFocusTo(frame_);
}

LRESULT KeyPad::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        // The frame's monitor may have changed where the frame did not move.
        case WM_DISPLAYCHANGE: FollowFrame(); break;
        case WM_DPICHANGED: OnDpiChanged(ReadDpiChange(wp, lp)); return 0;
        // Clicks do not make the pad active: the keys stay with the frame.
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE) FocusFrame();
            return 0;
        case WM_DESTROY: strip_.Reset(); return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
