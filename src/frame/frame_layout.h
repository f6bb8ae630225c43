// The numbers of the frame's layout pass: where each control goes for a given client size.
#pragma once

#include <cstdint>
#include <string>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

// Smallest outer size of the frame in twips: three margins across, three margins and the strip
// down.
inline constexpr int16_t kMinWidth = static_cast<int16_t>(kTitleTop * 3);
inline constexpr int16_t kMinHeight = static_cast<int16_t>(kTitleTop * 3 + kStripHeight);

struct FrameLayout {
    Box titleStrip;
    Box titleButtonBox;
    Box captureArea;
    Box captureImage;
    Box outlines[3];  // around the title strip, the whole window and the capture area
    // The hidden controls keep their design places.
    Box stagingSurface{kMargin, 3000, 2640, 600};
    Box relayButton{3000, 2760, 1000, 615};
    CaptureRect capture;
};

// Client width and height in twips; the result in twips except the capture rectangle.
FrameLayout ComputeFrameLayout(float clientWidth, float clientHeight, const Scale& scale);

// A control's size in whole pixels, as its client area holds it.
int16_t PixelsOf(float twips, const Scale& scale);

// "640x480   (8,39)": capture size and the capture area's screen position.
std::wstring CaptionText(int width, int height, int left, int top);

}  // namespace vorik
