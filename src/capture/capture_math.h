// Where a capture reads the screen and where the cursor lands in it.
#pragma once

#include <cstdint>

#include "frame/frame_geometry.h"

namespace vorik {

struct CaptureSource {
    int32_t x = 0, y = 0;           // screen origin of the capture area, pixels
    int32_t width = 0, height = 0;  // the capture image's size
};

// The hole's screen position from the frame's outer left and top in twips: each position and
// each twips-per-pixel is first rounded, then divided dropping the fraction.
CaptureSource CaptureSourceFor(const CaptureRect& rect, float outerLeft, float outerTop,
                               const Scale& scale);

// Only Shift alone draws the cursor into a capture.
inline bool DrawsCursor(int16_t shift) {
    return shift == 1;
}

struct PixelPoint {
    int32_t x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Where the cursor's image goes in the capture: its hot spot on the mouse position.
inline PixelPoint CursorImageOrigin(PixelPoint mouse, PixelPoint hotSpot, const CaptureSource& s) {
    return {mouse.x - hotSpot.x - s.x, mouse.y - hotSpot.y - s.y};
}

}  // namespace vorik
