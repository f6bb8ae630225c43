// The control-table layout that the options window and the print dialog run when they are made
// and again on each change of scale: after any change, every control is its design box times the
// new scale, whatever scale it came from.
#include "win/control_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace vorik {
namespace {

// Twips that fall between pixels at most scales, in the parent's client area.
constexpr float kFontTwips[] = {315, 120, 180};
constexpr ControlSpec kTable[] = {
    {10, L"STATIC", L"横幅", 0, 0, {240, 600, 630, 315}, 0, 1, true},
    {11, L"EDIT", L"", 0, 0, {1440, 600, 1095, 435}, 0},
    {12, L"BUTTON", L"変更", 0, 0, {3000, 1200, 1095, 495}, 2},
    {13, L"COMBOBOX", L"", 0, 0, {1560, 2040, 1935, 435}, 0, 4},
    {14, L"STATIC", L"印刷部数", 0, 0, {960, 1920, 720, 180}, 2, 1, true},
    {14, L"BUTTON", L"プロパティ", 0, 0, {3840, 1200, 1215, 375}, 2},  // an id two controls share
    {15, L"BUTTON", L"▲", 0, 0, {2400, 1920, 495, 210}, 1},
    {16, L"STATIC", L"", 0, 0, {45, 5767, 8535, 975}, 0},
};

// Plays the window: text is as wide as its characters times the font's height, and one and a
// third heights high, in the fonts made last. It records what each pass did.
class FakeSurface : public ControlSurface {
  public:
    void MakeFonts(std::span<const int32_t> heights) override {
        fonts.assign(heights.begin(), heights.end());
        placedSinceFonts = 0;
    }
    PixelSize TextExtent(int font, const wchar_t* text) override {
        const int32_t h = fonts.at(static_cast<size_t>(font));
        return {static_cast<int32_t>(std::wcslen(text)) * h, h * 4 / 3};
    }
    void Place(size_t index, const ControlSpec& control, const PixelBounds& bounds) override {
        placed[index] = bounds;
        fontAtPlace[index] = fonts.at(static_cast<size_t>(control.font));
        order.push_back(index);
        ++placedSinceFonts;
    }

    std::vector<int32_t> fonts;
    std::map<size_t, PixelBounds> placed;   // by place in the table
    std::map<size_t, int32_t> fontAtPlace;  // the height of the control's font when it was placed
    std::vector<size_t> order;
    int placedSinceFonts = 0;
};

// The exact pixels of a length in twips at a dpi, before rounding.
double Exact(float twips, int dpi) {
    return twips * dpi / 1440.0;
}

TEST(ControlLayout, AfterAChangeOfScaleEveryControlIsItsDesignBoxTimesTheNewScale) {
    struct Change {
        int from, to;
    };
    const Change changes[] = {{96, 144}, {144, 96}, {96, 192}, {120, 168}, {168, 120}};
    for (const Change& change : changes) {
        SCOPED_TRACE(std::to_string(change.from) + " -> " + std::to_string(change.to));
        FakeSurface surface;
        LayOutControls(kTable, kFontTwips, Scale(change.from), surface);
        surface.order.clear();
        LayOutControls(kTable, kFontTwips, Scale(change.to), surface);

        // The fonts are made again at the new scale, before any control is placed.
        ASSERT_EQ(surface.fonts.size(), std::size(kFontTwips));
        for (size_t f = 0; f < surface.fonts.size(); ++f) {
            EXPECT_LE(std::abs(surface.fonts[f] - Exact(kFontTwips[f], change.to)), 0.5) << f;
        }
        EXPECT_EQ(surface.placedSinceFonts, static_cast<int>(std::size(kTable)));
        // Every control once, in table order (the tab order).
        std::vector<size_t> all;
        for (size_t i = 0; i < std::size(kTable); ++i)
            all.push_back(i);
        EXPECT_EQ(surface.order, all);

        for (size_t i = 0; i < std::size(kTable); ++i) {
            SCOPED_TRACE(i);
            const ControlSpec& c = kTable[i];
            const PixelBounds got = surface.placed.at(i);
            const int32_t font = surface.fonts[static_cast<size_t>(c.font)];
            EXPECT_EQ(surface.fontAtPlace.at(i), font);
            EXPECT_LE(std::abs(got.left - Exact(c.box.left, change.to)), 0.5);
            EXPECT_LE(std::abs(got.top - Exact(c.box.top, change.to)), 0.5);
            if (c.fitText) {
                // Measured again in its own font at the new scale.
                EXPECT_EQ(got.width, static_cast<int32_t>(std::wcslen(c.text)) * font);
                EXPECT_EQ(got.height, font * 4 / 3);
                continue;
            }
            EXPECT_LE(std::abs(got.width - Exact(c.box.width, change.to)), 0.5);
            // A drop-down list keeps room for its rows, each a whole box high.
            EXPECT_EQ(got.height % c.rows, 0);
            EXPECT_LE(std::abs(got.height / c.rows - Exact(c.box.height, change.to)), 0.5);
        }

        // The same as a window made at the new scale: nothing is left of the old one.
        FakeSurface fresh;
        LayOutControls(kTable, kFontTwips, Scale(change.to), fresh);
        EXPECT_EQ(surface.placed, fresh.placed);
    }
}

}  // namespace
}  // namespace vorik
