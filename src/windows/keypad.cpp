#include "windows/keypad.h"

#include <algorithm>

#include "common/rounding.h"

namespace vorik {

PadSurroundings SurroundingsOf(const PixelBounds& frame, PixelSize pad,
                               const MonitorArea& frameMonitor, const Scale& scale) {
    return {scale.ToTwips(frame), scale.ToTwips(pad.width), scale.ToTwips(pad.height),
            scale.ToTwips(frameMonitor.monitor)};
}

std::optional<PadPosition> FollowFrame(const PadSurroundings& a) {
    const double fl = a.frame.left, ft = a.frame.top, fw = a.frame.width, fh = a.frame.height;
    const double pw = a.padWidth, ph = a.padHeight;
    const double sl = a.screen.left, st = a.screen.top;
    const double sw = a.screen.width, sh = a.screen.height;
    const std::optional<int32_t> below = RoundInt32(ft + fh + ph);
    std::optional<int32_t> left = RoundInt32(fl + (fw - pw) / 2);
    if (!below || !left) return std::nullopt;

    int32_t top = *below;
    // The limits compare in single precision.
    if (static_cast<float>(top) > static_cast<float>(st + sh * 0.8)) {
        std::optional<int32_t> above = RoundInt32(ft - ph * 2);
        if (!above) return std::nullopt;
        top = *above;
    }
    if (*left < sl) left = RoundInt32(sl + sw * 0.01);
    if (left && static_cast<float>(*left + pw) > static_cast<float>(sl + sw)) {
        left = RoundInt32(sl + sw * 0.99 - pw);
    }
    if (!left) return std::nullopt;
    // Above would start above the screen: below again, even past the 80 % line and off the
    // screen. Over the frame it would lie in the hole and spoil every capture; off the screen
    // its keys still work.
    if (top < st) top = *below;
    return PadPosition{*left, top};
}

std::optional<PadPosition> PadFollower::OnFrameMoved(const PadSurroundings& around) {
    std::optional<PadPosition> next = FollowFrame(around);
    if (!next || *next == last_) return std::nullopt;
    last_ = *next;
    return next;
}

int16_t PadButtonIndex(float x, float imageWidth) {
    // Halves go to even, so the left edge of an odd button still counts as the one before it.
    return RoundInt16(double{x} / (double{imageWidth} / kPadButtons) - 0.5).value_or(-1);
}

int16_t PadKeyCode(int16_t index) {
    static constexpr int16_t kCodes[kPadButtons] = {67, 80, 83, 79, 84, 76, 71, 72};
    return index >= 0 && index < kPadButtons ? kCodes[index] : 0;
}

}  // namespace vorik
