// The options window's size, place and centring requests, carried out on the frame.
#include "common/monitors.h"
#include "frame/frame_layout.h"
#include "frame/frame_logic.h"

namespace vorik {

FrameGeometry FrameLogic::GeometryFor(const std::vector<PixelBounds>& monitors) const {
    FrameGeometry g;
    g.areaLeft = captureArea_.left;
    g.areaTop = captureArea_.top;
    g.areaWidth = captureArea_.width;
    g.areaHeight = captureArea_.height;
    g.stripHeight = kStripHeight;
    g.minWidth = kMinWidth;
    g.minHeight = kMinHeight;
    g.scale = scale_;
    // The monitor the frame is on: minimised behind the options window, the one it comes back to.
    if (const std::optional<size_t> on = MonitorOfBounds(window_.NormalBounds(), monitors)) {
        const PixelBounds& m = monitors[*on];
        g.screenLeft = scale_.ToTwips(m.left);
        g.screenTop = scale_.ToTwips(m.top);
        g.screenWidth = scale_.ToTwips(m.width);
        g.screenHeight = scale_.ToTwips(m.height);
    }
    g.monitors = monitors;
    return g;
}

bool FrameLogic::RequestCaptureSize(int32_t width, int32_t height,
                                    const std::vector<PixelBounds>& monitors) {
    if (!ChangeSize(width, height, GeometryFor(monitors))) return false;
    window_.SetState(WindowState::Normal);
    // Read again: making the frame normal ran a layout pass that may have moved the area.
    std::optional<FrameSize> wanted = ChangeSize(width, height, GeometryFor(monitors));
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

bool FrameLogic::RequestPlace(double left, double top, const std::vector<PixelBounds>& monitors,
                              const std::function<void()>& moveHint) {
    return RequestPlaceBy(
        [left, top](const FrameGeometry& g) { return ChangePosition(left, top, g); }, monitors,
        moveHint);
}

bool FrameLogic::RequestCentre(const std::vector<PixelBounds>& monitors,
                               const std::function<void()>& moveHint) {
    return RequestPlaceBy(CentreFrame, monitors, moveHint);
}

bool FrameLogic::RequestPlaceBy(const PlaceRule& rule, const std::vector<PixelBounds>& monitors,
                                const std::function<void()>& moveHint) {
    std::optional<FramePlace> wanted = rule(GeometryFor(monitors));
    if (!wanted) return false;
    // The hint is told before the frame is touched: a maximised one stays so behind it.
    if (wanted->moveHint && moveHint) moveHint();
    window_.SetState(WindowState::Normal);
    // Read again: making the frame normal ran a layout pass that may have moved the area.
    wanted = rule(GeometryFor(monitors));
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
        wanted = rule(GeometryFor(monitors));
        if (!wanted) return false;
    }
    return true;
}

}  // namespace vorik
