#include "capture/capture_math.h"

#include <cstring>
#include <limits>

namespace vorik {

CaptureSource CaptureSourceFor(const CaptureRect& rect, const PixelBounds& outer) {
    CaptureSource s;
    s.x = outer.left + rect.left;
    s.y = outer.top + rect.top;
    s.width = rect.right - rect.left;
    s.height = rect.bottom - rect.top;
    return s;
}

std::optional<Dib24Layout> Dib24LayoutFor(int32_t width, int32_t height, uint32_t headerBytes) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // The headers' size fields are 32 bits: no larger image can be described, and the headers
    // and the pixels together still fit a 32-bit size_t.
    const uint64_t kLimit = uint64_t{std::numeric_limits<uint32_t>::max()} - headerBytes;
    uint64_t row = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4;
    uint64_t all = row * static_cast<uint64_t>(height);
    if (all > kLimit) return std::nullopt;
    return Dib24Layout{static_cast<size_t>(row), static_cast<size_t>(all)};
}

void PackBgrxRows(const uint8_t* from, int32_t width, int32_t rows, uint8_t* to, size_t rowBytes) {
    const size_t used = static_cast<size_t>(width) * 3;
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* in = from + static_cast<size_t>(y) * width * 4;
        uint8_t* out = to + static_cast<size_t>(y) * rowBytes;
        for (int32_t x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
        std::memset(out, 0, rowBytes - used);
    }
}

}  // namespace vorik
