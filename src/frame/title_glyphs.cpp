#include "frame/title_glyphs.h"

#include <algorithm>
#include <cmath>

namespace vorik {
namespace {

constexpr int kGlyph = 10;  // at 100 % each glyph fits a 10 x 10 pixel square

int Scaled(double pixels, double s) {
    return std::max(1, static_cast<int>(std::lround(pixels * s)));
}

}  // namespace

std::vector<uint8_t> TitleGlyphMask(int width, int height, double s) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> mask(static_cast<size_t>(width) * height, 0);
    if (!(s > 0)) s = 1;
    const int glyph = std::min({Scaled(kGlyph, s), width / 3, height});
    const int thin = Scaled(1, s), thick = Scaled(2, s);
    for (int button = 0; button < 3; ++button) {
        // Each glyph's square is centred in its third of the width and in the height.
        int thirdLeft = button * width / 3;
        int thirdRight = (button + 1) * width / 3;
        int left = (thirdLeft + thirdRight - glyph) / 2;
        int top = (height - glyph) / 2;
        for (int dy = 0; dy < glyph; ++dy) {
            for (int dx = 0; dx < glyph; ++dx) {
                bool on = false;
                switch (button) {
                    case 0: on = dy >= glyph - thick; break;  // minimise: a bar at the bottom
                    case 1:  // maximise: a box with a heavier top edge
                        on = dy < thick || dy >= glyph - thin || dx < thin || dx >= glyph - thin;
                        break;
                    default: {  // close: a cross, two strokes thick
                        int down = dx - dy, up = dx + dy - (glyph - 1);
                        on = (down >= 0 && down < thick) || (up <= 0 && up > -thick);
                        break;
                    }
                }
                if (on) mask[static_cast<size_t>(top + dy) * width + left + dx] = 1;
            }
        }
    }
    return mask;
}

}  // namespace vorik
