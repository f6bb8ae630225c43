// The options window's size, place and centring requests, carried out on the frame.
#include "frame/frame_layout.h"
#include "frame/frame_logic.h"

namespace vorik {

FrameGeometry FrameLogic::GeometryFor(PixelSize screen) const {
    FrameGeometry g;
    g.areaLeft = captureArea_.left;
    g.areaTop = captureArea_.top;
    g.areaWidth = captureArea_.width;
    g.areaHeight = captureArea_.height;
    g.stripHeight = kStripHeight;
    g.minWidth = kMinWidth;
    g.minHeight = kMinHeight;
    g.scale = scale_;
    g.screenWidth = scale_.ToTwips(screen.width);
    g.screenHeight = scale_.ToTwips(screen.height);
    return g;
}

bool FrameLogic::RequestCaptureSize(int32_t width, int32_t height, PixelSize screen) {
    if (!ChangeSize(width, height, GeometryFor(screen))) return false;
    window_.SetState(WindowState::Normal);
    // Read again: making the frame normal ran a layout pass that may have moved the area.
    std::optional<FrameSize> wanted = ChangeSize(width, height, GeometryFor(screen));
    if (!wanted) return false;
    // Width and height in one move, both in pixels of the frame's scale: a width that carries
    // the frame onto a monitor of another scale must not change what the height means.
    PixelBounds to = window_.OuterBounds();
    to.width = scale_.ToPixels(static_cast<float>(wanted->width));
    to.height = scale_.ToPixels(static_cast<float>(wanted->height));
    window_.SetOuterBounds(to);
    // A minimum that falls between two pixels was rounded down on the way to pixels.
    ClampToMinimum();
    return true;
}

bool FrameLogic::RequestPlace(double left, double top, PixelSize screen,
                              const std::function<void()>& moveHint) {
    return RequestPlaceBy(
        [left, top](const FrameGeometry& g) { return ChangePosition(left, top, g); }, screen,
        moveHint);
}

bool FrameLogic::RequestCentre(PixelSize screen, const std::function<void()>& moveHint) {
    return RequestPlaceBy(CentreFrame, screen, moveHint);
}

bool FrameLogic::RequestPlaceBy(const PlaceRule& rule, PixelSize screen,
                                const std::function<void()>& moveHint) {
    std::optional<FramePlace> wanted = rule(GeometryFor(screen));
    if (!wanted) return false;
    // The hint is told before the frame is touched: a maximised one stays so behind it.
    if (wanted->moveHint && moveHint) moveHint();
    window_.SetState(WindowState::Normal);
    // Read again: making the frame normal ran a layout pass that may have moved the area.
    wanted = rule(GeometryFor(screen));
    if (!wanted) return false;
    // Left and top in one move, in pixels of the frame's scale. Where the move takes the frame
    // onto a monitor of another scale, its margins change with it: the rule is read once more
    // at the new scale, so the capture area lands where it was asked to.
    for (int pass = 0; pass < 2; ++pass) {
        const Scale before = scale_;
        PixelBounds to = window_.OuterBounds();
        to.left = scale_.ToPixels(static_cast<float>(wanted->left));
        to.top = scale_.ToPixels(static_cast<float>(wanted->top));
        window_.SetOuterBounds(to);
        if (scale_ == before) break;
        wanted = rule(GeometryFor(screen));
        if (!wanted) return false;
    }
    return true;
}

}  // namespace vorik
