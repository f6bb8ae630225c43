// The options window's size, place and centring requests, carried out on the frame.
#include "frame/frame_layout.h"
#include "frame/frame_logic.h"

namespace vorik {

FrameGeometry FrameLogic::GeometryFor(float screenWidth, float screenHeight) const {
    FrameGeometry g;
    g.areaLeft = captureArea_.left;
    g.areaTop = captureArea_.top;
    g.areaWidth = captureArea_.width;
    g.areaHeight = captureArea_.height;
    g.stripHeight = kStripHeight;
    g.minWidth = minWidth_;
    g.minHeight = minHeight_;
    g.scale = scale_;
    g.screenWidth = screenWidth;
    g.screenHeight = screenHeight;
    return g;
}

bool FrameLogic::RequestCaptureSize(int32_t width, int32_t height, float screenWidth,
                                    float screenHeight) {
    if (!ChangeSize(width, height, GeometryFor(screenWidth, screenHeight))) return false;
    window_.SetState(WindowState::Normal);
    // Read again: making the frame normal ran a layout pass that may have moved the area.
    std::optional<FrameSize> wanted =
        ChangeSize(width, height, GeometryFor(screenWidth, screenHeight));
    if (!wanted) return false;
    window_.SetWidth(static_cast<float>(wanted->width));
    window_.SetHeight(static_cast<float>(wanted->height));
    // A minimum that falls between two pixels was rounded down by the setter.
    ClampToMinimum();
    return true;
}

bool FrameLogic::RequestPlace(double left, double top, float screenWidth, float screenHeight,
                              const std::function<void()>& moveHint) {
    return RequestPlaceBy(
        [left, top](const FrameGeometry& g) { return ChangePosition(left, top, g); }, screenWidth,
        screenHeight, moveHint);
}

bool FrameLogic::RequestCentre(float screenWidth, float screenHeight,
                               const std::function<void()>& moveHint) {
    return RequestPlaceBy(CentreFrame, screenWidth, screenHeight, moveHint);
}

bool FrameLogic::RequestPlaceBy(const PlaceRule& rule, float screenWidth, float screenHeight,
                                const std::function<void()>& moveHint) {
    if (!rule(GeometryFor(screenWidth, screenHeight))) return false;
    window_.SetState(WindowState::Normal);
    std::optional<FramePlace> wanted = rule(GeometryFor(screenWidth, screenHeight));
    if (!wanted) return false;
    if (wanted->moveHint && moveHint) moveHint();
    window_.SetLeft(static_cast<float>(wanted->left));
    window_.SetTop(static_cast<float>(wanted->top));
    return true;
}

}  // namespace vorik
