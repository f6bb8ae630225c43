#include "win/form_scale.h"

namespace vorik {

PixelBounds FormScale::BoundsAt(const Scale& scale, const Place& place) const {
    const PixelSize outer = window_.OuterSizeAt(scale);
    const PixelPoint at = place(scale, outer);
    return {at.x, at.y, outer.width, outer.height};
}

void FormScale::Made(const Scale& made, const Place& place) {
    scale_ = window_.CurrentScale();
    if (!(scale_ == made)) window_.Put(BoundsAt(scale_, place));
}

void FormScale::MoveTo(const Scale& to, const Place& place) {
    if (!(to == scale_)) Rescale(to);
    window_.Put(BoundsAt(scale_, place));
    // A move onto a monitor of another scale may bring WM_DPICHANGED, and the window takes the
    // rectangle it suggests: then it goes again where it belongs at the scale it has now.
    const PixelBounds want = BoundsAt(scale_, place);
    if (!(window_.Bounds() == want)) window_.Put(want);
}

std::optional<PixelSize> FormScale::ScaledSize(const Scale&) const {
    return std::nullopt;
}

void FormScale::OnDpiChanged(const Scale& to, const PixelBounds& suggested) {
    Rescale(to);
    window_.Put(suggested);
}

void FormScale::OnMoveStarted() {}

void FormScale::Rescale(const Scale& scale) {
    scale_ = scale;
    window_.RescaleControls(scale);
}

}  // namespace vorik
