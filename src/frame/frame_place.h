// The frame's size and place rules behind the options window's buttons: a capture size or a
// screen place in pixels, to the frame's outer size or place in twips.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/scale.h"

namespace vorik {

// The frame's measures that the size and place rules read; twips unless said otherwise.
struct FrameGeometry {
    // The capture area's left margin, also left on the right and at the bottom.
    float areaLeft = 0;
    float areaTop = 0;  // the capture area's top offset: the title strip's top plus its height
    float areaWidth = 0, areaHeight = 0;
    float stripHeight = 0;  // the title strip's
    int16_t minWidth = 0, minHeight = 0;
    Scale scale;  // the frame's
    // The screen the rules keep the frame on: the monitor the frame is on.
    float screenLeft = 0, screenTop = 0, screenWidth = 0, screenHeight = 0;
    // Every monitor, in screen pixels. With them, a place is taken as it is wherever the capture
    // area lies wholly on them, else kept on the monitor nearest to it, and a size is held
    // within the screen. Without them (the rules read alone) only the screen counts, and a size
    // is not held.
    std::vector<PixelBounds> monitors;
};

// Outer frame size in twips.
struct FrameSize {
    int32_t width = 0, height = 0;
    bool operator==(const FrameSize&) const = default;
};

// Outer frame place in twips; moveHint: tell the user the arrow keys move the frame.
struct FramePlace {
    int32_t left = 0, top = 0;
    bool moveHint = false;
    bool operator==(const FramePlace&) const = default;
};

// The frame around a capture area of width x height pixels, held within the screen when the
// monitors are known, and at the minimum. Empty when a result does not fit 32 bits: the request
// is refused and the frame stays as it is.
std::optional<FrameSize> ChangeSize(int32_t width, int32_t height, const FrameGeometry& g);
// The frame whose capture area's top-left corner is at left, top (screen pixels, unrounded: the
// margins are taken away before rounding), kept on the screen unless the area lies wholly on the
// monitors. Empty as for ChangeSize.
std::optional<FramePlace> ChangePosition(double left, double top, const FrameGeometry& g);
std::optional<FramePlace> CentreFrame(const FrameGeometry& g);

}  // namespace vorik
