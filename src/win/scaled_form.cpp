#include "win/scaled_form.h"

#include "win/monitors.h"

namespace vorik {

PixelSize ScaledForm::OuterSize(const Scale& scale) const {
    const PixelSize client = scale.ToPixels(client_);
    const RECT r = OuterRectAt(scale, RECT{0, 0, client.width, client.height}, style_, 0);
    return {r.right - r.left, r.bottom - r.top};
}

PixelBounds ScaledForm::BoundsAt(const Scale& scale, const Place& place) const {
    const PixelSize outer = OuterSize(scale);
    const PixelPoint at = place(scale, outer);
    return {at.x, at.y, outer.width, outer.height};
}

void ScaledForm::Made(HWND window, const Scale& made, const Place& place, HINSTANCE instance,
                      std::span<const ControlSpec> controls, std::span<const float> fontTwips,
                      const wchar_t* fontFace) {
    window_ = window;
    scale_ = ScaleOfWindow(window);
    if (!(scale_ == made)) Put(BoundsAt(scale_, place));
    controls_.Create(window, instance, controls, fontTwips, fontFace, scale_);
}

void ScaledForm::MoveTo(const Scale& to, const Place& place) {
    if (!window_) return;
    if (!(to == scale_)) Rescale(to);
    Put(BoundsAt(scale_, place));
    // A move onto a monitor of another scale may bring WM_DPICHANGED, and the window takes the
    // rectangle it suggests: then it goes again where it belongs at the scale it has now.
    const PixelBounds want = BoundsAt(scale_, place);
    RECT now{};
    if (GetWindowRect(window_, &now) && !(BoundsOf(now) == want)) Put(want);
}

void ScaledForm::OnDpiChanged(const DpiChange& change) {
    Rescale(change.scale);
    TakeSuggestedRect(window_, change);
}

void ScaledForm::Rescale(const Scale& scale) {
    scale_ = scale;
    controls_.Rescale(scale);
}

void ScaledForm::Put(const PixelBounds& b) {
    SetWindowPos(window_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vorik
