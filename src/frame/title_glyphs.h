// The title-button picture: minimise, maximise and close glyphs, black on a transparent ground.
#pragma once

#include <cstdint>
#include <vector>

namespace vorik {

inline constexpr int kGlyphsWidth = 103;
inline constexpr int kGlyphsHeight = 23;

// Row-major, kGlyphsWidth x kGlyphsHeight; 1 where a glyph is drawn, 0 where it is transparent.
std::vector<uint8_t> TitleGlyphMask();

}  // namespace vorik
