// The numbers TransG32 works out before it touches GDI, WIC or the file system.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace vorik::transg32 {

// JPEG quality from the caller's 1..100 scale (values outside are held at the ends) to WIC's
// 0..1 ImageQuality.
constexpr float JpegQuality(int quality) {
    const int held = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    return static_cast<float>(held) / 100.0f;
}

// A 24-bit DIB's row length (three bytes a pixel, padded to a multiple of four) and size.
struct DibLayout {
    uint32_t stride;
    uint32_t bytes;
};

// The layout of a width x height 24-bit DIB, or empty when a side is not positive or the size
// would not fit a signed 32-bit number, which every GDI and WIC call takes.
constexpr std::optional<DibLayout> Dib24Layout(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    const uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4;
    const uint64_t bytes = stride * static_cast<uint64_t>(height);
    if (bytes > kMax / 2) return std::nullopt;
    return DibLayout{static_cast<uint32_t>(stride), static_cast<uint32_t>(bytes)};
}

}  // namespace vorik::transg32
