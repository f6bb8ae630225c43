// Geometry in twips (single precision, as windows and controls hold it) and pixels, and the frame's
// design values.
#pragma once

#include <cstdint>

namespace vorik {

// Design values of the frame that nothing changes.
inline constexpr float kMargin = 120;       // title strip left and capture area left (M)
inline constexpr float kTitleTop = 120;     // title strip top (T)
inline constexpr float kStripHeight = 465;  // title strip height (S)
inline constexpr float kTitleBoxWidth = 1545;
inline constexpr float kTitleBoxHeight = 345;
inline constexpr float kDesignWidth = 9840;
inline constexpr float kDesignHeight = 7905;

// A control's place and size in twips, relative to its container.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// The hole in pixels relative to the window's outer top-left corner; right and bottom exclusive.
struct CaptureRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CaptureRect&) const = default;
};

// A window's outer bounds in screen pixels.
struct PixelBounds {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelBounds&) const = default;
    // Right and bottom exclusive; in 64 bits, so bounds at the edge of the range do not wrap.
    bool Contains(int32_t x, int32_t y) const {
        return x >= left && int64_t{x} < int64_t{left} + width && y >= top &&
               int64_t{y} < int64_t{top} + height;
    }
};

// Points and sizes in twips and in pixels; twip rectangles are Box, pixel rectangles PixelBounds.
struct TwipPoint {
    float x = 0, y = 0;
    bool operator==(const TwipPoint&) const = default;
};
struct TwipSize {
    float width = 0, height = 0;
    bool operator==(const TwipSize&) const = default;
};
struct PixelPoint {
    int32_t x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};
struct PixelSize {
    int32_t width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// What the frame's last layout pass and caption found, in pixels: the capture size and the
// capture area's screen place. The options window shows them in its size and place boxes.
struct CaptureNumbers {
    int16_t width = 640, height = 480, left = 0, top = 0;
};

}  // namespace vorik
