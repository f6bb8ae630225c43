#include "win/form_scale.h"

namespace vorik {

PixelBounds FormScale::BoundsAt(const Scale& scale, const Place& place) const {
    const PixelSize outer = window_.OuterSizeAt(scale);
    const PixelPoint at = place(scale, outer);
    return {at.x, at.y, outer.width, outer.height};
}

void FormScale::Made(const Scale& made, const Place& place) {
    scale_ = window_.CurrentScale();
    place_ = place;
    if (!(scale_ == made)) window_.Put(BoundsAt(scale_, place));
}

void FormScale::MoveTo(const Scale& to, const Place& place) {
    if (!(to == scale_)) Rescale(to);
    // Kept until the window has been shown: a change of scale that arrives before then, inside
    // this move or when the window is shown, puts it where place says at its new scale.
    place_ = place;
    window_.Put(BoundsAt(scale_, place));
}

std::optional<PixelSize> FormScale::ScaledSize(const Scale& to) const {
    return window_.OuterSizeAt(to);
}

void FormScale::OnDpiChanged(const Scale& to, const PixelBounds& suggested) {
    Rescale(to);
    if (place_) {
        window_.Put(BoundsAt(scale_, place_));
        return;
    }
    // Where the system suggests, which follows the pointer of a drag, at the size of the new
    // scale: the same as asked for by ScaledSize, unless the system did not ask.
    const PixelSize outer = window_.OuterSizeAt(scale_);
    window_.Put({suggested.left, suggested.top, outer.width, outer.height});
}

void FormScale::Shown() {
    place_ = nullptr;
}

void FormScale::Rescale(const Scale& scale) {
    scale_ = scale;
    window_.RescaleControls(scale);
}

}  // namespace vorik
