/*
 * Checks the title-bar glyph mask: one byte a pixel, split into three thirds, one per button, each
 * holding a glyph centred across its third, clear of the top and bottom rows, and unlike the glyph
 * to its left.
 */
#include "frame/title_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorik {
namespace {

TEST(TitleGlyphs, EachGlyphIsCentredInItsThird) {
    std::vector<uint8_t> mask = TitleGlyphMask();
    ASSERT_EQ(mask.size(), static_cast<size_t>(kGlyphsWidth * kGlyphsHeight));
    std::vector<uint8_t> previous;
    for (int button = 0; button < 3; ++button) {
        // Integer division: when kGlyphsWidth is not a multiple of 3 the thirds differ by a
        // column.
        int thirdLeft = button * kGlyphsWidth / 3, thirdRight = (button + 1) * kGlyphsWidth / 3;
        int minX = kGlyphsWidth, maxX = -1, minY = kGlyphsHeight, maxY = -1;
        std::vector<uint8_t> glyph;
        for (int y = 0; y < kGlyphsHeight; ++y) {
            for (int x = thirdLeft; x < thirdRight; ++x) {
                uint8_t on = mask[y * kGlyphsWidth + x];
                glyph.push_back(on);
                if (!on) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        ASSERT_GE(maxX, 0) << "button " << button << " has no glyph";
        // Centres agree within a pixel: the thirds and the glyph squares cannot split evenly.
        EXPECT_NEAR((minX + maxX + 1) / 2.0, (thirdLeft + thirdRight) / 2.0, 1.0) << button;
        EXPECT_GT(minY, 0);
        EXPECT_LT(maxY, kGlyphsHeight - 1);
        // Only neighbours are compared; the first glyph is compared with an empty vector.
        EXPECT_NE(glyph, previous)
            << "buttons " << button - 1 << " and " << button << " look alike";
        previous = glyph;
    }
}

}  // namespace
}  // namespace vorik
