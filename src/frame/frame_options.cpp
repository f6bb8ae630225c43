// The options window's size, place and centring requests, carried out on the frame.
#include "frame/frame_layout.h"
#include "frame/frame_logic.h"

namespace vorik {

OptionsContext FrameLogic::OptionsContextFor(float screenWidth, float screenHeight) const {
    OptionsContext c;
    c.pl = captureArea_.left;
    c.pt = captureArea_.top;
    c.pw = captureArea_.width;
    c.ph = captureArea_.height;
    c.s = kStripHeight;
    c.minWidth = minWidth_;
    c.minHeight = minHeight_;
    c.scale = scale_;
    c.sw = screenWidth;
    c.sh = screenHeight;
    return c;
}

bool FrameLogic::RequestCaptureSize(std::wstring_view width, std::wstring_view height,
                                    float screenWidth, float screenHeight) {
    if (!ChangeSize(width, height, OptionsContextFor(screenWidth, screenHeight))) return false;
    window_.SetState(WindowState::Normal);
    // Read again: making the frame normal ran a layout pass that may have moved the area.
    std::optional<FrameSize> wanted =
        ChangeSize(width, height, OptionsContextFor(screenWidth, screenHeight));
    if (!wanted) return false;
    window_.SetWidth(static_cast<float>(wanted->width));
    window_.SetHeight(static_cast<float>(wanted->height));
    // A minimum that falls between two pixels was rounded down by the setter.
    ClampToMinimum();
    return true;
}

bool FrameLogic::RequestPlace(std::wstring_view left, std::wstring_view top, float screenWidth,
                              float screenHeight, const std::function<void()>& moveHint) {
    return RequestPlaceBy(
        [left, top](const OptionsContext& c) { return ChangePosition(left, top, c); }, screenWidth,
        screenHeight, moveHint);
}

bool FrameLogic::RequestCentre(float screenWidth, float screenHeight,
                               const std::function<void()>& moveHint) {
    return RequestPlaceBy(CentreFrame, screenWidth, screenHeight, moveHint);
}

bool FrameLogic::RequestPlaceBy(const PlaceRule& rule, float screenWidth, float screenHeight,
                                const std::function<void()>& moveHint) {
    if (!rule(OptionsContextFor(screenWidth, screenHeight))) return false;
    window_.SetState(WindowState::Normal);
    std::optional<FramePlace> wanted = rule(OptionsContextFor(screenWidth, screenHeight));
    if (!wanted) return false;
    if (wanted->moveHint && moveHint) moveHint();
    window_.SetLeft(static_cast<float>(wanted->left));
    window_.SetTop(static_cast<float>(wanted->top));
    return true;
}

}  // namespace vorik
