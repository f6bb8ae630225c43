// The title-button picture: minimise, maximise and close glyphs, black on a transparent ground.
#pragma once

#include <cstdint>
#include <vector>

namespace vorik {

// The picture's design size in pixels (100 %).
inline constexpr int kGlyphsWidth = 103;
inline constexpr int kGlyphsHeight = 23;

// Row-major, width x height; 1 where a glyph is drawn, 0 where it is transparent. Each glyph is
// drawn for the size it is shown at (its square and strokes times the display scale s, whole
// pixels), centred in its own third, so it stays crisp and inside the zone that acts on it.
std::vector<uint8_t> TitleGlyphMask(int width = kGlyphsWidth, int height = kGlyphsHeight,
                                    double s = 1);

}  // namespace vorik
