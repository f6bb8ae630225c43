#include "windows/viewer_fit.h"

#include <limits>
#include <optional>

#include "common/rounding.h"

namespace vorik {
namespace {

constexpr float kCornerGap = 1050;     // between the viewer's bottom and the screen's
constexpr int32_t kBesideFrame = 100;  // where the viewer goes when the frame takes the corner

int32_t WholeOrZero(double value) {
    return RoundInt32(value).value_or(0);
}

// (a x side) / other: the product in 32 bits, the division real. Empty on overflow or division by
// 0.
std::optional<float> ScaledSide(int32_t a, int32_t side, int32_t other) {
    int64_t product = int64_t{a} * side;
    if (product < std::numeric_limits<int32_t>::min() ||
        product > std::numeric_limits<int32_t>::max() || other == 0) {
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(product) / other);
}

// The capture's shape in an a x a square, centred in the inner area. Shared by the fit and the
// re-layout, which differ only in where a comes from.
Box FitAndCentre(Box box, Extent capture, int32_t a, Extent inner) {
    int32_t cw = WholeOrZero(capture.width);
    int32_t ch = WholeOrZero(capture.height);
    if (cw > ch) {
        box.width = static_cast<float>(a);
        if (auto h = ScaledSide(a, ch, cw)) box.height = *h;
    } else {  // a square capture goes this way too
        box.height = static_cast<float>(a);
        if (auto w = ScaledSide(a, cw, ch)) box.width = *w;
    }
    // Integer division truncates toward zero, also when the image is wider than the area.
    if (auto gap = RoundInt32(double{inner.width} - box.width)) box.left = *gap / 2;
    if (auto gap = RoundInt32(double{inner.height} - box.height)) box.top = *gap / 2;
    return box;
}

int32_t SmallerSide(Extent e) {
    return WholeOrZero(e.width > e.height ? e.height : e.width);
}

}  // namespace

ViewerPlacement PlaceViewer(Extent screen, const Box& frame) {
    ViewerPlacement p;
    p.width = static_cast<float>(double{screen.width} / 5);
    p.height = p.width;  // also from the screen width: the viewer starts square
    p.left = WholeOrZero(double{screen.width} - p.width);
    p.top = WholeOrZero(double{screen.height} - p.height - kCornerGap);
    if (double{frame.left} + frame.width > p.left && double{frame.top} + frame.height > p.top) {
        p.left = kBesideFrame;
        p.top = kBesideFrame;
    }
    return p;
}

Box FitViewerImage(const Box& current, Extent capture, Extent inner) {
    return FitAndCentre(current, capture, SmallerSide(inner), inner);
}

Box RelayoutViewerImage(const Box& current, Extent capture, Extent outer, Extent inner) {
    return FitAndCentre(current, capture, SmallerSide(outer), inner);
}

}  // namespace vorik
