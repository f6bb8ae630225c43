// The frame's own mouse handling on the Win32 side: messages into the logic, cursors and the
// title-button highlight.
#include "frame/frame_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include "frame/title_access.h"
#include "win/modal.h"
#include "win/monitors.h"
#include "win/system_edge.h"

namespace vorik {

void Frame::SetCursorShape(CursorShape shape) {
    cursorShape_ = shape;
    // Shown at once when the pointer is over the frame's own surface, not only at its next move.
    POINT at;
    if (GetCursorPos(&at) && WindowFromPoint(at) == hwnd_ && GetCapture() == nullptr) {
        ApplyCursorShape();
    }
}

void Frame::ApplyCursorShape() {
    const wchar_t* id = IDC_ARROW;
    switch (cursorShape_) {
        case CursorShape::SizeNeSw: id = IDC_SIZENESW; break;
        case CursorShape::SizeNs: id = IDC_SIZENS; break;
        case CursorShape::SizeNwSe: id = IDC_SIZENWSE; break;
        case CursorShape::SizeWe: id = IDC_SIZEWE; break;
        default: break;
    }
    SetCursor(LoadCursorW(nullptr, id));
}

void Frame::ShowHighlight(const Box& box) {
    if (highlightVisible_ && box == highlight_) return;
    highlight_ = box;
    highlightVisible_ = true;
    InvalidateRect(titleButtons_.Hwnd(), nullptr, TRUE);
}

void Frame::HideHighlight() {
    if (!highlightVisible_) return;
    highlightVisible_ = false;
    InvalidateRect(titleButtons_.Hwnd(), nullptr, TRUE);
}

void Frame::PaintHighlight(HDC dc) {
    if (!highlightVisible_) return;
    // The highlight lies in the button box's coordinates; the picture may sit higher in it.
    const Box& image = logic_.TitleButtonsBox();
    RECT r = ToPixels({highlight_.left - image.left, highlight_.top - image.top, highlight_.width,
                       highlight_.height});
    constexpr COLORREF kHighlight = RGB(255, 255, 192);
    Pen pen = MakeSolidPen(1, kHighlight);
    Brush brush = MakeSolidBrush(kHighlight);
    SelectGuard usePen(dc, pen.Get());
    SelectGuard useBrush(dc, brush.Get());
    int oldRop = SetROP2(dc, R2_NOTMASKPEN);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetROP2(dc, oldRop);
}

namespace {

// Where the pointer was when the message was made, in screen pixels: a drag works from the
// pointer's whole travel since the press, whatever the window has done in between.
POINT ScreenPointOfMessage() {
    DWORD at = GetMessagePos();
    return {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

}  // namespace

void Frame::OnSetCursor() {
    // Where the pointer is now: the message that moved it has not been taken from the queue yet.
    POINT at;
    if (GetCursorPos(&at)) logic_.OnHover(at.x, at.y);
    ApplyCursorShape();
}

void Frame::HoverAtPointer() {
    POINT at;
    if (GetCursorPos(&at)) logic_.OnHover(at.x, at.y);
}

bool Frame::OnSurfaceMouse(UINT msg, WPARAM wp, LPARAM) {
    POINT p = ScreenPointOfMessage();
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            SetCapture(hwnd_);  // the drag goes on when the pointer leaves the frame
            logic_.OnSurfaceMouseDown(p.x, p.y);
            return true;
        case WM_MOUSEMOVE: {
            // Told once the pointer leaves the frame's surface, for its child or another window.
            TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&leave);
            logic_.OnSurfaceMouseMove(p.x, p.y, (wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0);
            return true;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (GetCapture() == hwnd_) ReleaseCapture();
            logic_.OnMouseUp();
            HoverAtPointer();  // the zone where the drag ended, without waiting for a move
            return true;
        default: return false;
    }
}

bool Frame::OnTitleMouse(UINT msg, WPARAM, LPARAM) {
    POINT p = ScreenPointOfMessage();
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            SetCapture(titleStrip_);
            logic_.OnTitleMouseDown(p.x, p.y);
            return true;
        case WM_MOUSEMOVE: logic_.OnTitleMouseMove(p.x, p.y); return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (GetCapture() == titleStrip_) ReleaseCapture();
            logic_.OnMouseUp();
            return true;
        case WM_LBUTTONDBLCLK: logic_.OnTitleDoubleClick(); return true;
        default: return false;
    }
}

bool Frame::OnButtonsMouse(UINT msg, WPARAM, LPARAM lp) {
    float x = logic_.GetScale().ToTwips(GET_X_LPARAM(lp));
    switch (msg) {
        case WM_MOUSEMOVE: logic_.OnButtonsMouseMove(x); return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: logic_.OnButtonsMouseUp(x); return true;
        default: return false;
    }
}

std::wstring Frame::GroupName() const {
    return L"タイトルボタン";
}

std::vector<AccessibleButton> Frame::Buttons() const {
    RECT client{};
    GetClientRect(titleButtons_.Hwnd(), &client);
    return TitleAccessibleButtons(client.right, client.bottom, logic_.GetScale(),
                                  logic_.TitleButtonWidth(), State() == WindowState::Maximised,
                                  logic_.Locked());
}

void Frame::Press(int index) {
    // A click cannot reach the frame under another's dialog; nor can this.
    if (!ModalUp()) logic_.PressTitleButton(index);
}

LRESULT CALLBACK Frame::TitleProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                  DWORD_PTR self) noexcept {
    Frame* frame = reinterpret_cast<Frame*>(self);
    // As the window procedure: a handler that throws leaves the message to the strip's own
    // procedure, as if it were not ours.
    return AtSystemEdge(
        [&]() -> LRESULT {
            // A drag ends with its capture.
            if (msg == WM_CAPTURECHANGED) frame->logic_.OnMouseUp();
            if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && frame->OnTitleMouse(msg, wp, lp)) {
                return 0;
            }
            return DefSubclassProc(hwnd, msg, wp, lp);
        },
        [&] { return DefSubclassProc(hwnd, msg, wp, lp); });
}

}  // namespace vorik
