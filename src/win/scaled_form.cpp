#include "win/scaled_form.h"

#include "win/monitors.h"

namespace vorik {

PixelSize ScaledForm::OuterSizeAt(const Scale& scale) const {
    const PixelSize client = scale.ToPixels(client_);
    const RECT r = OuterRectAt(scale, RECT{0, 0, client.width, client.height}, style_, 0);
    return {r.right - r.left, r.bottom - r.top};
}

void ScaledForm::Made(HWND window, const Scale& made, const Place& place, HINSTANCE instance,
                      std::span<const ControlSpec> controls, std::span<const float> fontTwips,
                      const wchar_t* fontFace) {
    window_ = window;
    rule_.Made(made, place);
    controls_.Create(window, instance, controls, fontTwips, fontFace, rule_.GetScale());
}

void ScaledForm::MoveTo(const Scale& to, const Place& place) {
    if (!window_) return;
    rule_.MoveTo(to, place);
    PostMessageW(window_, kMsgFormShown, 0, 0);
}

bool ScaledForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_GETDPISCALEDSIZE: result = OnGetDpiScaledSize(wp, lp); return true;
        case WM_DPICHANGED: OnDpiChanged(ReadDpiChange(wp, lp)); break;
        case kMsgFormShown: rule_.Shown(); break;
        case WM_ENTERSIZEMOVE: rule_.OnMoveStarted(); return false;
        default: return false;
    }
    result = 0;
    return true;
}

LRESULT ScaledForm::OnGetDpiScaledSize(WPARAM wp, LPARAM lp) {
    auto* size = reinterpret_cast<SIZE*>(lp);
    const std::optional<PixelSize> outer = rule_.ScaledSize(Scale(LOWORD(wp)));
    if (!size || !outer) return FALSE;
    *size = {outer->width, outer->height};
    return TRUE;
}

void ScaledForm::OnDpiChanged(const DpiChange& change) {
    rule_.OnDpiChanged(change.scale, BoundsOf(change.suggested));
}

void ScaledForm::Put(const PixelBounds& b) {
    SetWindowPos(window_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vorik
