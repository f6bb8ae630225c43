// The numbers and names TransG32 works out before it touches GDI, WIC or the file system.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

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

// Where the encoded file is written before it is moved over path: the same folder (so the move is
// a rename on one volume), under a name unique to this process and this save.
inline std::wstring TemporaryPathBeside(std::wstring_view path, unsigned long process,
                                        unsigned serial) {
    size_t keep = path.find_last_of(L"\\/");
    keep = keep != std::wstring_view::npos         ? keep + 1
           : (path.size() >= 2 && path[1] == L':') ? 2  // "C:name": the drive's current folder
                                                   : 0;
    std::wstring temporary(path.substr(0, keep));
    temporary += L"~tg" + std::to_wstring(process) + L"-" + std::to_wstring(serial) + L".tmp";
    return temporary;
}

}  // namespace vorik::transg32
