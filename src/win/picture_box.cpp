/*
 * Implements the picture box: Create registers its class once and makes the child, WM_PAINT fills
 * the background brush before the owner's painter draws on top, mouse messages go to the owner's
 * handler first, and accessibility requests go to the link, which is disconnected on destroy.
 * PaintStretched is a separate drawing helper.
 */
#include "win/picture_box.h"

namespace vorik {

bool PictureBox::Create(HWND parent, int id, COLORREF background, bool visible) {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    if (!RegisterClassOnce(instance, L"VorikPicture")) return false;
    background_ = background;
    // Made before the window exists, so the first paint already has a brush.
    brush_ = MakeSolidBrush(background);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    return CreateWindowFor(0, L"VorikPicture", L"", style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance) != nullptr;
}

void PictureBox::SetBackColour(COLORREF colour) {
    // An unchanged colour still makes a brush when there is none yet.
    if (colour == background_ && brush_) return;
    background_ = colour;
    brush_ = MakeSolidBrush(colour);
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void PaintStretched(HDC dc, const RECT& client, HBITMAP bitmap, int width, int height) {
    if (!bitmap) return;
    MemoryDc from(dc);
    if (!from) return;
    SelectGuard use(from.Get(), bitmap);
    // GetClientRect's left and top are 0, so right and bottom are the size: a 200 by 100 bitmap in
    // a 400 by 200 client is stretched twice over.
    if (client.right == width && client.bottom == height) {
        BitBlt(dc, 0, 0, width, height, from.Get(), 0, 0, SRCCOPY);
        return;
    }
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE needs it after the mode is set
    StretchBlt(dc, 0, 0, client.right, client.bottom, from.Get(), 0, 0, width, height, SRCCOPY);
}

LRESULT PictureBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT, without flicker
        case WM_PAINT: {
            PaintDc paint(hwnd_);
            RECT client;
            GetClientRect(hwnd_, &client);
            FillRect(paint.Get(), &client, brush_.Get());
            if (painter_) painter_(paint.Get(), client);
            return 0;
        }
        case WM_GETOBJECT:
            // A zero answer from the link means it did not answer, and DefWindowProcW gets the
            // message.
            if (LRESULT object = accessible_.OnGetObject(hwnd_, wp, lp)) return object;
            break;
        case kMsgAccessiblePress: accessible_.OnPress(wp); return 0;
        // Clients may keep the object: from here on it answers that the window is gone.
        case WM_DESTROY: accessible_.Disconnect(); return 0;
        default:
            // A handler that returns false leaves the message to DefWindowProcW.
            if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && mouse_ && mouse_(msg, wp, lp)) {
                return 0;
            }
            break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
