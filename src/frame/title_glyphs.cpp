#include "frame/title_glyphs.h"

namespace vorik {
namespace {

constexpr int kGlyph = 10;  // each glyph fits a 10 x 10 pixel square

void Set(std::vector<uint8_t>& mask, int x, int y) {
    if (x >= 0 && x < kGlyphsWidth && y >= 0 && y < kGlyphsHeight) mask[y * kGlyphsWidth + x] = 1;
}

}  // namespace

std::vector<uint8_t> TitleGlyphMask() {
    std::vector<uint8_t> mask(kGlyphsWidth * kGlyphsHeight, 0);
    for (int button = 0; button < 3; ++button) {
        // Each glyph's square is centred in its third of the width and in the height.
        int thirdLeft = button * kGlyphsWidth / 3;
        int thirdRight = (button + 1) * kGlyphsWidth / 3;
        int left = (thirdLeft + thirdRight - kGlyph) / 2;
        int top = (kGlyphsHeight - kGlyph) / 2;
        for (int dy = 0; dy < kGlyph; ++dy) {
            for (int dx = 0; dx < kGlyph; ++dx) {
                bool on = false;
                switch (button) {
                    case 0: on = dy >= kGlyph - 2; break;  // minimise: a bar at the bottom
                    case 1:  // maximise: a box with a heavier top edge
                        on = dy <= 1 || dy == kGlyph - 1 || dx == 0 || dx == kGlyph - 1;
                        break;
                    default:  // close: a cross, two pixels thick
                        on = dx - dy == 0 || dx - dy == 1 || dx + dy == kGlyph - 1 ||
                             dx + dy == kGlyph - 2;
                        break;
                }
                if (on) Set(mask, left + dx, top + dy);
            }
        }
    }
    return mask;
}

}  // namespace vorik
