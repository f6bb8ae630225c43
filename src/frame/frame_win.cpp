#include "frame/frame_win.h"

#include <commctrl.h>
#include <dwmapi.h>
#include <imm.h>
#include <uxtheme.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/rounding.h"
#include "frame/frame_ids.h"
#include "frame/frame_layout.h"
#include "frame/title_glyphs.h"
#include "win/input.h"
#include "win/geometry_win.h"
#include "win/modal.h"
#include "win/monitors.h"
#include "win/text.h"

namespace vorik {
namespace {

// The frame's only timer: it runs while a timed capture counts down, and never at rest.
constexpr UINT_PTR kCountdownTimer = 2;
constexpr wchar_t kFrameClass[] = L"VorikFrame";
constexpr wchar_t kFrameCaption[] = L"Vorik";

HMENU IdOf(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

bool Frame::Create(HINSTANCE instance) {
    // The class icons are what the taskbar and the task switcher show for the frame; the viewer
    // and the options window take theirs from here.
    if (!RegisterClassOnce(instance, kFrameClass, CS_DBLCLKS, nullptr, nullptr, true)) {
        return false;
    }
    // Sized by the start-up sequence once the display scale is known.
    if (!CreateWindowFor(WS_EX_TOPMOST, kFrameClass, kFrameCaption,
                         WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 0, 0,
                         nullptr, nullptr, instance)) {
        return false;
    }
    titleStripBack_ = GetSysColor(COLOR_ACTIVEBORDER);
    titleStripBrush_ = MakeSolidBrush(titleStripBack_);
    titleStrip_ = CreateWindowExW(
        0, L"STATIC", L"*",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0, 0,
        0, 0, hwnd_, IdOf(frame_id::TitleStrip), instance, nullptr);
    titleButtonBox_.Create(hwnd_, frame_id::TitleButtonBox, GetSysColor(COLOR_WINDOW), true);
    // The title-button picture is transparent: it shows on its box's colour.
    titleButtons_.Create(titleButtonBox_.Hwnd(), frame_id::TitleButtons, GetSysColor(COLOR_WINDOW),
                         true);
    titleButtons_.SetPainter([this](HDC dc, const RECT& client) {
        PaintTitleGlyphs(dc, client);
        PaintHighlight(dc);
    });
    titleButtons_.SetMouseHandler(
        [this](UINT msg, WPARAM wp, LPARAM lp) { return OnButtonsMouse(msg, wp, lp); });
    titleButtons_.SetAccessibleButtons(this);
    SetWindowSubclass(titleStrip_, &Frame::TitleProc, 1, reinterpret_cast<DWORD_PTR>(this));
    // The button box lies over the right end of the title strip.
    SetWindowPos(titleButtonBox_.Hwnd(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    captureArea_.Create(hwnd_, frame_id::CaptureArea, RGB(255, 255, 255), true);
    captureImage_.Create(hwnd_, frame_id::CaptureImage, RGB(0, 0, 0), false);
    for (PictureBox* area : {&captureArea_, &captureImage_}) {
        area->SetMouseHandler([this](UINT msg, WPARAM, LPARAM) {
            if (msg == WM_MOUSEMOVE) logic_.OnPictureMouseMove();
            return false;
        });
    }
    stagingSurface_.Create(hwnd_, frame_id::StagingSurface, RGB(255, 255, 255), false);
    relayButton_ = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 0, hwnd_,
                                   IdOf(frame_id::RelayButton), instance, nullptr);
    // Keys are commands here, never text: an active IME must not swallow them. The frame and
    // its children, the relay included, take no input context.
    ImmAssociateContextEx(hwnd_, nullptr, IACE_CHILDREN);
    return true;
}

namespace {

// Where the title strip's colours come from on this system.
TitleColourSource ReadTitleColourSource() {
    TitleColourSource source;
    source.system = {GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_ACTIVECAPTION)};
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
                (contrast.dwFlags & HCF_HIGHCONTRASTON);
    // With visual styles the caption colours are no longer the ones the user sees or sets.
    source.systemCaptionColours = high || !IsAppThemed();
    DWORD colorization = 0;
    BOOL opaque = FALSE;
    if (SUCCEEDED(DwmGetColorizationColor(&colorization, &opaque))) {
        source.accent =
            RGB((colorization >> 16) & 0xFF, (colorization >> 8) & 0xFF, colorization & 0xFF);
    }
    return source;
}

}  // namespace

void Frame::InitFrameColours() {
    frameBrush_ = MakeSolidBrush(GetSysColor(COLOR_ACTIVEBORDER));
    outlineColour_ = GetSysColor(COLOR_WINDOWFRAME);
    TitleColourSource source = ReadTitleColourSource();
    logic_.SetTitleColours(ChooseTitleColours(source, kWhite), ChooseTitleColours(source, kBlack));
    UpdateTitleColours();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Frame::SetDesignBounds() {
    const PixelSize size = logic_.GetScale().ToPixels(TwipSize{kDesignWidth, kDesignHeight});
    MoveOuter(0, 0, size.width, size.height);
}

void Frame::Show(WindowState state) {
    // The first showing lays the frame out where start-up left it, caption included.
    logic_.ResizeLayout();
    ShowWindow(hwnd_, state == WindowState::Minimised   ? SW_SHOWMINIMIZED
                      : state == WindowState::Maximised ? SW_SHOWMAXIMIZED
                                                        : SW_SHOW);
    SetForegroundWindow(hwnd_);
}

void Frame::PressRelay(int16_t code, int16_t shift) {
    SetWindowTextW(relayButton_, RelayTag(code, shift).c_str());
    if (ModalUp()) return;  // as for the button itself: no command inside a dialog
    events_.OnRelayKey({code, shift});
}

// ---- FrameWindow: outer bounds in twips over the window's pixels.

RECT Frame::OuterPixels() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

PixelBounds Frame::NormalBounds() const {
    return normal_.Get();
}

void Frame::SetNormalBounds(const PixelBounds& b) {
    normal_.Set(b);
}

void Frame::WritePendingNormal() {
    if (const std::optional<PixelBounds> b = normal_.WritePending()) {
        MoveOuter(b->left, b->top, b->width, b->height);
    }
}

std::optional<PixelBounds> Frame::PlacementRect() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(hwnd_, &placement)) return std::nullopt;
    return BoundsOf(placement.rcNormalPosition);
}

void Frame::SetPlacementRect(const PixelBounds& workspace) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(hwnd_, &placement)) return;
    placement.rcNormalPosition = RectOf(workspace);
    // The state and its flags as the system gave them: the user is restoring the frame, so the
    // activation that comes with them is what was asked for.
    SetWindowPlacement(hwnd_, &placement);
}

std::optional<MonitorArea> Frame::WindowMonitor() const {
    return MonitorAreaOf(hwnd_);
}

PixelBounds Frame::OuterBounds() const {
    return BoundsOf(OuterPixels());
}

bool Frame::SetOuterBounds(const PixelBounds& b) {
    if (State() != WindowState::Normal) return false;
    return MoveOuter(b.left, b.top, b.width, b.height);
}

float Frame::Left() const {
    return logic_.GetScale().ToTwips(OuterBounds().left);
}
float Frame::Top() const {
    return logic_.GetScale().ToTwips(OuterBounds().top);
}
float Frame::Width() const {
    return logic_.GetScale().ToTwips(OuterBounds().width);
}
float Frame::Height() const {
    return logic_.GetScale().ToTwips(OuterBounds().height);
}
float Frame::ClientWidth() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return logic_.GetScale().ToTwips(r.right);
}
float Frame::ClientHeight() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return logic_.GetScale().ToTwips(r.bottom);
}

bool Frame::MoveOuter(int left, int top, int width, int height) {
    const PixelBounds now = OuterBounds();
    bool moves = left != now.left || top != now.top;
    bool sizes = width != now.width || height != now.height;
    if (!moves && !sizes) return true;  // an unchanged size starts no layout pass
    UINT flags =
        SWP_NOZORDER | SWP_NOACTIVATE | (moves ? 0 : SWP_NOMOVE) | (sizes ? 0 : SWP_NOSIZE);
    // A size change sends WM_SIZE, and so the layout pass, before SetWindowPos returns; a move
    // onto a monitor of another scale sends WM_DPICHANGED there too.
    return SetWindowPos(hwnd_, nullptr, left, top, width, height, flags) != FALSE;
}

bool Frame::SetLeft(float twips) {
    if (State() != WindowState::Normal) return false;
    PixelBounds b = OuterBounds();
    return MoveOuter(logic_.GetScale().ToPixels(twips), b.top, b.width, b.height);
}
bool Frame::SetTop(float twips) {
    if (State() != WindowState::Normal) return false;
    PixelBounds b = OuterBounds();
    return MoveOuter(b.left, logic_.GetScale().ToPixels(twips), b.width, b.height);
}
bool Frame::SetWidth(float twips) {
    if (State() != WindowState::Normal) return false;
    PixelBounds b = OuterBounds();
    return MoveOuter(b.left, b.top, logic_.GetScale().ToPixels(twips), b.height);
}
bool Frame::SetHeight(float twips) {
    if (State() != WindowState::Normal) return false;
    PixelBounds b = OuterBounds();
    return MoveOuter(b.left, b.top, b.width, logic_.GetScale().ToPixels(twips));
}

void Frame::SetBorder(bool fixedSingle) {
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    style = fixedSingle ? (style | WS_BORDER) : (style & ~static_cast<LONG_PTR>(WS_BORDER));
    SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
    // The outer size stays; the client area shrinks or grows, which runs the layout pass.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowState Frame::State() const {
    if (IsIconic(hwnd_)) return WindowState::Minimised;
    if (IsZoomed(hwnd_)) return WindowState::Maximised;
    return WindowState::Normal;
}

void Frame::SetState(WindowState state) {
    switch (state) {
        case WindowState::Minimised: ShowWindow(hwnd_, SW_MINIMIZE); break;
        case WindowState::Maximised: ShowWindow(hwnd_, SW_MAXIMIZE); break;
        case WindowState::Normal:
            WritePendingNormal();
            // A frame minimised from maximised comes back maximised from one restore: a
            // second makes it normal.
            for (int i = 0; i < 2 && State() != WindowState::Normal; ++i)
                ShowWindow(hwnd_, SW_RESTORE);
            break;
    }
}

RECT Frame::ToPixels(const Box& box) const {
    // A control cannot be narrower than nothing.
    return RectOf(logic_.GetScale().ToPixels(box));
}

void Frame::PlaceControl(Control control, const Box& box) {
    HWND target = nullptr;
    switch (control) {
        case Control::TitleStrip: target = titleStrip_; break;
        case Control::TitleButtonBox: target = titleButtonBox_.Hwnd(); break;
        case Control::TitleButtons: target = titleButtons_.Hwnd(); break;
        case Control::CaptureArea: target = captureArea_.Hwnd(); break;
        case Control::CaptureImage: target = captureImage_.Hwnd(); break;
        case Control::StagingSurface: target = stagingSurface_.Hwnd(); break;
        case Control::RelayButton: target = relayButton_; break;
        case Control::StripOutline: outlines_[0] = box; break;
        case Control::WindowOutline: outlines_[1] = box; break;
        case Control::AreaOutline: outlines_[2] = box; break;
    }
    if (!target) {
        InvalidateRect(hwnd_, nullptr, TRUE);  // the outlines are drawn by the frame itself
        return;
    }
    const PixelBounds b = logic_.GetScale().ToPixels(box);
    MoveWindow(target, b.left, b.top, b.width, b.height, TRUE);
}

void Frame::SetCaption(const std::wstring& text) {
    SetWindowTextW(titleStrip_, text.c_str());
}

void Frame::SetTitleTextColour(uint32_t) {
    UpdateTitleColours();  // locked mode has its own background, readable under black text
    InvalidateRect(titleStrip_, nullptr, TRUE);
}

void Frame::SetShape(int32_t width, int32_t height, const CaptureRect& hole) {
    Region frame = MakeRectRegion(0, 0, width, height);
    Region cut = MakeRectRegion(hole.left, hole.top, hole.right, hole.bottom);
    CombineRgn(frame.Get(), frame.Get(), cut.Get(), RGN_XOR);
    // Once set, the region belongs to the system.
    if (SetWindowRgn(hwnd_, frame.Get(), TRUE)) frame.Release();
}

void Frame::StartCountdown() {
    SetTimer(hwnd_, kCountdownTimer, 1000, nullptr);
}

void Frame::StopCountdown() {
    KillTimer(hwnd_, kCountdownTimer);
}

std::wstring Frame::Caption() const {
    return WindowText(hwnd_);
}

// The primary screen in twips, where the options window's rules place the frame.
// ---- Messages

void Frame::UpdateTitleColours(bool activating) {
    COLORREF colour = logic_.TitleColour(activating && GetForegroundWindow() == hwnd_);
    if (colour == titleStripBack_) return;
    titleStripBack_ = colour;
    titleStripBrush_ = MakeSolidBrush(colour);
    InvalidateRect(titleStrip_, nullptr, TRUE);
    titleButtonBox_.SetBackColour(colour);
    titleButtons_.SetBackColour(colour);
}

void Frame::PaintOutlines(HDC dc) {
    const int widths[3] = {3, 1, 3};
    SelectGuard noFill(dc, GetStockObject(NULL_BRUSH));
    for (int i = 0; i < 3; ++i) {
        Pen pen = MakeSolidPen(widths[i], outlineColour_);
        SelectGuard usePen(dc, pen.Get());
        RECT r = ToPixels(outlines_[i]);
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
}

void Frame::PaintTitleGlyphs(HDC dc, const RECT& client) {
    // Drawn for the picture's own pixel size, not stretched: crisp at every display scale. The
    // transparent rest leaves the box's colour.
    if (client.right != glyphsWidth_ || client.bottom != glyphsHeight_) {
        glyphsWidth_ = client.right;
        glyphsHeight_ = client.bottom;
        glyphs_ = TitleGlyphMask(glyphsWidth_, glyphsHeight_, logic_.DisplayScalePercent() / 100.0);
    }
    if (glyphs_.empty()) return;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int y = 0; y < glyphsHeight_; ++y) {
        const uint8_t* row = &glyphs_[static_cast<size_t>(y) * glyphsWidth_];
        for (int x = 0; x < glyphsWidth_;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < glyphsWidth_ && row[end])
                ++end;
            RECT run{x, y, end, y + 1};
            FillRect(dc, &run, black);
            x = end;
        }
    }
}

LRESULT Frame::OnCtlColorStatic(HDC dc, HWND control) {
    if (control != titleStrip_)
        return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, logic_.TitleTextColour());
    SetBkColor(dc, titleStripBack_);
    return reinterpret_cast<LRESULT>(titleStripBrush_.Get());
}

LRESULT Frame::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE: logic_.ResizeLayout(); return 0;
        case WM_DPICHANGED: OnDpiChanged(ReadDpiChange(wp, lp)); return 0;
        case WM_GETDPISCALEDSIZE:
            return OnGetDpiScaledSize(LOWORD(wp), reinterpret_cast<SIZE*>(lp));
        case WM_GETMINMAXINFO: OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lp)); return 0;
        case WM_WINDOWPOSCHANGING: OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lp)); break;
        // A monitor unplugged, or its layout or work area changed.
        case WM_DISPLAYCHANGE: OnMonitorsChanged(); break;
        case WM_SETTINGCHANGE:
            if (wp == SPI_SETWORKAREA) OnMonitorsChanged();
            break;
        // Whether the frame is in front changes only with its activation.
        case WM_NCACTIVATE: UpdateTitleColours(wp != FALSE); break;
        case WM_ACTIVATE:
            UpdateTitleColours(LOWORD(wp) != WA_INACTIVE);
            if (LOWORD(wp) != WA_INACTIVE) {
                SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            }
            break;  // the default handling gives the frame the keyboard focus
        case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(wp, lp);
        case WM_TIMER:
            if (wp == kCountdownTimer) {
                events_.OnCountdownTick();
            } else if (wp >= kFirstOwnerTimer) {
                events_.OnOwnerTimer(wp);
            }
            return 0;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wp) == hwnd_ && LOWORD(lp) == HTCLIENT) {
                OnSetCursor();
                return TRUE;
            }
            break;
        case WM_MOUSELEAVE: logic_.OnPointerLeft(); return 0;
        case WM_KEYDOWN:
            // No command runs inside another command's dialog, wherever its keys come from.
            if (!ModalUp()) events_.OnKeyCommand(static_cast<int16_t>(wp), ShiftState());
            return 0;
        case WM_SYSKEYDOWN:
            // Alt combinations are commands too; Alt+F4 and Alt+Space keep their system meaning.
            if (!ModalUp()) events_.OnKeyCommand(static_cast<int16_t>(wp), ShiftState());
            if (wp == VK_F4 || wp == VK_SPACE) break;
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // A key release on the frame takes the grid overlay away, with a beep.
            if (events_.OnKeyRelease()) return 0;
            break;
        case WM_SYSCHAR:
            if (wp == L' ') break;
            return 0;  // no menu to look a mnemonic up in, and no beep for trying
        case WM_COMMAND:
            if (LOWORD(wp) == frame_id::RelayButton && HIWORD(wp) == BN_CLICKED) {
                if (ModalUp()) return 0;  // the relay too: no command inside a dialog
                events_.OnRelayKey(ParseRelayTag(WindowText(relayButton_)));
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(hwnd_, &client);
            FillRect(reinterpret_cast<HDC>(wp), &client,
                     frameBrush_ ? frameBrush_.Get() : GetSysColorBrush(COLOR_ACTIVEBORDER));
            return 1;
        }
        case WM_PAINT: {
            PaintDc paint(hwnd_);
            PaintOutlines(paint.Get());
            return 0;
        }
        case WM_SYSCOMMAND:
            // The system's restore (the taskbar, Win+Down) finds the normal bounds in place.
            if ((wp & 0xFFF0) == SC_RESTORE) WritePendingNormal();
            break;
        case WM_CLOSE: events_.OnCloseRequest(); return 0;  // whatever asked: never refused
        case WM_ENDSESSION:
            if (wp) events_.OnCloseRequest();  // logging off or shutting down
            return 0;
        case WM_CAPTURECHANGED: logic_.OnMouseUp(); return 0;  // a drag ends with its capture
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
        case WM_DWMCOLORIZATIONCOLORCHANGED: InitFrameColours(); break;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case kMsgLiveGdiCount: return LiveGdiCount().load();
        default:
            if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && OnSurfaceMouse(msg, wp, lp))
                return 0;
            break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
