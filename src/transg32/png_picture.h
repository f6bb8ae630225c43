// The picture the PNG encoder takes: what a 24-bit top-down DIB holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorik::transg32 {

// Rows of blue, green, red bytes, top row first, each starting stride bytes after the one before.
struct BgrPicture {
    const uint8_t* bits = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    size_t stride = 0;

    const uint8_t* Row(uint32_t y) const { return bits + static_cast<size_t>(y) * stride; }
};

}  // namespace vorik::transg32
