#include "capture/capture_math.h"

#include <algorithm>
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

std::vector<PixelBounds> PartsOffEveryMonitor(const CaptureSource& area,
                                              const std::vector<PixelBounds>& monitors) {
    // Edges in 64 bits: an area or a monitor at the end of the range does not wrap.
    struct Box {
        int64_t left, top, right, bottom;
    };
    std::vector<Box> left;
    if (area.width > 0 && area.height > 0)
        left.push_back(
            {area.x, area.y, int64_t{area.x} + area.width, int64_t{area.y} + area.height});
    // Each monitor cuts what is left into at most four pieces around it: a band above and one
    // below, each as wide as the piece, and the two sides between them.
    for (const PixelBounds& m : monitors) {
        const Box cut{m.left, m.top, int64_t{m.left} + m.width, int64_t{m.top} + m.height};
        std::vector<Box> next;
        for (const Box& b : left) {
            if (cut.left >= b.right || cut.right <= b.left || cut.top >= b.bottom ||
                cut.bottom <= b.top) {
                next.push_back(b);
                continue;
            }
            const int64_t top = std::max(b.top, cut.top), bottom = std::min(b.bottom, cut.bottom);
            if (b.top < top) next.push_back({b.left, b.top, b.right, top});
            if (bottom < b.bottom) next.push_back({b.left, bottom, b.right, b.bottom});
            if (b.left < cut.left) next.push_back({b.left, top, cut.left, bottom});
            if (cut.right < b.right) next.push_back({cut.right, top, b.right, bottom});
        }
        left = std::move(next);
    }
    std::vector<PixelBounds> parts;
    for (const Box& b : left) {
        parts.push_back(
            {static_cast<int32_t>(b.left - area.x), static_cast<int32_t>(b.top - area.y),
             static_cast<int32_t>(b.right - b.left), static_cast<int32_t>(b.bottom - b.top)});
    }
    return parts;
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
