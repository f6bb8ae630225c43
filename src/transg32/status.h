// TransG32's status codes and the numbers it checks before it touches GDI or WIC.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace vorik::transg32 {

// What a save returns. Callers only know "0 or below: the file holds the image"; the positive
// values tell a developer which step failed.
enum class SaveStatus : short {
    kSaved = 0,
    kBadArgument = 1,  // size not positive, no DC, no path, or a path the code page cannot read
    kReadPixels = 2,   // the DC's pixels could not be copied out
    kCom = 3,          // COM or the imaging factory is not available
    kEncode = 4,       // WIC refused the picture
    kWriteFile = 5,    // the temporary file could not be created or written
    kReplace = 6,      // the finished file could not be moved over the path
    kNoMemory = 7,
};

constexpr short ToShort(SaveStatus status) {
    return static_cast<short>(status);
}

// The rule the loading program applies to a returned status.
constexpr bool IsSaved(short status) {
    return status <= 0;
}

// JPEG quality from the caller's 1..100 scale (values outside are held at the ends) to WIC's
// 0..1 ImageQuality.
constexpr float JpegQuality(int quality) {
    const int held = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    return static_cast<float>(held) / 100.0f;
}

// Bytes in one row of a 24-bit DIB: three per pixel, padded to a multiple of four.
struct DibLayout {
    uint32_t stride;
    uint32_t bytes;
};

// The layout of a width x height 24-bit DIB, or empty when a side is not positive or the
// buffer would not fit the 32-bit sizes GDI and WIC take.
constexpr std::optional<DibLayout> Dib24Layout(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    const uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4;
    const uint64_t bytes = stride * static_cast<uint64_t>(height);
    // GDI takes the sizes as signed 32-bit numbers.
    if (bytes > kMax / 2) return std::nullopt;
    return DibLayout{static_cast<uint32_t>(stride), static_cast<uint32_t>(bytes)};
}

}  // namespace vorik::transg32
