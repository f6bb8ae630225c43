// The key pad's numbers: where it stands beside the frame, which button lies under the mouse and
// what that button sends. Positions and sizes in twips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/geometry.h"
#include "common/monitors.h"
#include "common/scale.h"

namespace vorik {

// The strip's size: 385 x 50 pixels at 100 %, and so 385 s x 50 s at scale s.
inline constexpr float kPadDesignWidth = 5775;
inline constexpr float kPadDesignHeight = 750;
inline constexpr int kPadButtons = 8;
inline constexpr int16_t kPadGridButton = 6;

struct PadPosition {
    int32_t left = 0, top = 0;  // outer top-left corner
    bool operator==(const PadPosition&) const = default;
};

// What the pad's placement reads, all in twips: they grow with the display scale by themselves.
struct PadSurroundings {
    Box frame;                          // the frame's outer bounds
    float padWidth = 0, padHeight = 0;  // the pad's outer size
    // The screen the pad is placed on: the whole monitor that holds the frame, taskbar and all,
    // in virtual-screen twips; left of or above the primary monitor its corner is negative.
    Box screen;
};

// The surroundings from what the system reports in pixels: the frame's outer bounds, the pad's
// outer size and the monitor that holds the frame, at the pad's scale. The pad is topmost and
// small: it may stand over a taskbar, so its limits are the monitor's, not its work area's.
PadSurroundings SurroundingsOf(const PixelBounds& frame, PixelSize pad,
                               const MonitorArea& frameMonitor, const Scale& scale);

// Centred below the frame with a gap of one pad height; above it when below would start past
// 80 % of the screen's height, unless above would start above the screen, even off it; kept off
// its left edge and within 99 % of its width, the right limit winning. Never over the frame.
// Empty when a position does not fit in 32 bits: the pad then stays where it is.
std::optional<PadPosition> FollowFrame(const PadSurroundings& around);

// After the frame moved or changed size or state: the position to move the pad to, or empty
// when it equals the one computed last.
class PadFollower {
  public:
    std::optional<PadPosition> OnFrameMoved(const PadSurroundings& around);

  private:
    PadPosition last_;  // 0, 0 at load, so the first call places the pad
};

// The button under x, measured from the strip's left edge, in a strip imageWidth wide (both in
// the same unit). Anything outside 0 to 7 is no button; -1 also when the number does not fit in
// 16 bits.
int16_t PadButtonIndex(float x, float imageWidth);

// The key code a button sends: C, P, S, O, T, L, G, H from the left; 0 for no button.
int16_t PadKeyCode(int16_t index);

}  // namespace vorik
