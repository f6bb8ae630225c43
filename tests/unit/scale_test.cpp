// Every display scale from 100 % to 300 %: each window and control is its 100 % geometry times
// s (within a pixel), and each capture is exactly the pixels under the hole. Twips per pixel is
// whole at 96, 120, 144, 240 and 288 dpi, fractional at 168, 192 and 216.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "capture/capture_math.h"
#include "common/rounding.h"
#include "frame/title_glyphs.h"
#include "frame_fakes.h"
#include "windows/grid.h"
#include "windows/keypad.h"
#include "windows/viewer_fit.h"

namespace vorik {
namespace {

using testing::FrameUnderTest;

struct Dpi {
    int dpi;
    int holeLeft, holeTop;  // the hole's place in the frame, pixels
};
// 120 / tpp and 585 / tpp: the margin and the margin plus the title strip, halves to even.
constexpr Dpi kDpis[] = {{96, 8, 39},   {120, 10, 49}, {144, 12, 58}, {168, 14, 68},
                         {192, 16, 78}, {216, 18, 88}, {240, 20, 98}, {288, 24, 117}};

float Tpp(int dpi) {
    return Scale(dpi).TwipsPerPixel();
}
double S(int dpi) {
    return dpi / 96.0;
}
int Pixels(float twips, float tpp) {
    return RoundInt32Clamped(twips / tpp);
}
// Within a pixel of the 100 % size times s.
void ExpectScaled(int pixels, double design, int dpi, const char* what) {
    EXPECT_LE(std::abs(pixels - design * S(dpi)), 1.0) << what << " at " << dpi << " dpi";
}

// num / den rounded to the nearest whole number, a half to the even one, in integers only.
int64_t RoundedQuotient(int64_t num, int64_t den) {
    int64_t q = num / den, r = num % den;
    if (r < 0) q -= 1, r += den;  // towards minus infinity, so 0 <= r < den
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return q;
}

// The faults of one check, counted, the first few kept to show.
struct Faults {
    int count = 0;
    std::ostringstream first;
    void Add(const std::string& what) {
        if (++count <= 6) first << "\n    " << what;
    }
};

// Each route from twips to pixels against the exact value twips x dpi / 1440, worked out here in
// integers from quarter twips (a quarter twip is a float exactly): the rounded route, the
// unrounded one (exact where the value is whole, and rounding alike), and pixels to twips.
TEST(EveryScale, TwipsAndPixelsConvertByTheExactValue) {
    // Every quarter twip of a window's geometry (the frame's 120, 465, 585, 705, 7905 and 9840
    // among them), half pixels too, and whole twips far out on a desk of several monitors, where
    // a float's error grows.
    std::vector<int64_t> quarters;
    for (int64_t q = -4 * 3000; q <= 4 * 12000; ++q)
        quarters.push_back(q);
    for (int64_t t = 100000; t <= 200000; ++t)
        quarters.push_back(4 * t), quarters.push_back(-4 * t);
    for (const Dpi& d : kDpis) {
        const Scale s(d.dpi);
        Faults rounded, unrounded, whole, twips, back;
        for (int64_t q : quarters) {
            const float t = static_cast<float>(q) / 4;
            const int64_t num = q * d.dpi, den = 4 * 1440;
            const int64_t want = RoundedQuotient(num, den);
            const std::string row =
                std::to_string(t) + " twips: exact rounds to " + std::to_string(want) + ", have ";
            if (s.ToPixels(t) != want) rounded.Add(row + std::to_string(s.ToPixels(t)));
            const double u = s.ToPixelsUnrounded(t);
            if (RoundInt32Clamped(u) != want) unrounded.Add(row + std::to_string(u));
            if (num % den == 0 && u != static_cast<double>(num / den)) {
                whole.Add(row + std::to_string(u) + ", not whole");
            }
        }
        for (int32_t pixels = -5000; pixels <= 20000; ++pixels) {
            const int64_t want = RoundedQuotient(int64_t{pixels} * 1440, d.dpi);
            const std::string row = std::to_string(pixels) + " pixels: ";
            if (RoundInt32Clamped(s.ToTwipsUnrounded(pixels)) != want) {
                twips.Add(row + "exact rounds to " + std::to_string(want) + ", have " +
                          std::to_string(s.ToTwipsUnrounded(pixels)));
            }
            if (s.ToPixels(s.ToTwips(pixels)) != pixels) {
                back.Add(row + "back from twips " + std::to_string(s.ToPixels(s.ToTwips(pixels))));
            }
        }
        SCOPED_TRACE(std::to_string(d.dpi) + " dpi");
        EXPECT_EQ(rounded.count, 0) << "ToPixels:" << rounded.first.str();
        EXPECT_EQ(unrounded.count, 0) << "ToPixelsUnrounded, rounded:" << unrounded.first.str();
        EXPECT_EQ(whole.count, 0) << "ToPixelsUnrounded:" << whole.first.str();
        EXPECT_EQ(twips.count, 0) << "ToTwipsUnrounded, rounded:" << twips.first.str();
        EXPECT_EQ(back.count, 0) << "ToTwips, then ToPixels:" << back.first.str();
    }
}

TEST(EveryScale, FrameHoleCaptionAndCaptureAgree) {
    for (const Dpi& d : kDpis) {
        const float tpp = Tpp(d.dpi);
        const int designWidth = Pixels(kDesignWidth, tpp),
                  designHeight = Pixels(kDesignHeight, tpp);
        ExpectScaled(designWidth, 656, d.dpi, "design frame width");
        ExpectScaled(designHeight, 527, d.dpi, "design frame height");
        struct Frame {
            int left, top, width, height;
        } frames[] = {
            {0, 0, designWidth, designHeight},
            {900, 500, designWidth, designHeight},  // far from the origin, where errors grow
            {-37, 211, 657, 531},                   // odd sizes, partly off the screen
            {2001, 1333, 1001, 777},
        };
        for (const Frame& f : frames) {
            SCOPED_TRACE(std::to_string(d.dpi) + " dpi, frame at " + std::to_string(f.left) + "," +
                         std::to_string(f.top) + " " + std::to_string(f.width) + "x" +
                         std::to_string(f.height));
            FrameUnderTest t;
            t.logic.ApplyDisplayScale(true, Scale(d.dpi));
            t.window.left = f.left, t.window.top = f.top;
            t.window.width = f.width, t.window.height = f.height;
            t.logic.ResizeLayout();

            const CaptureRect& hole = t.logic.Capture();
            EXPECT_EQ(hole.left, d.holeLeft);
            EXPECT_EQ(hole.top, d.holeTop);
            EXPECT_EQ(hole.right, f.width - d.holeLeft);  // the same margin on both sides
            // The window's shape has exactly this hole.
            EXPECT_EQ(t.window.shapeHole, hole);
            EXPECT_EQ(t.window.shapeWidth, f.width);
            EXPECT_EQ(t.window.shapeHeight, f.height);

            // The capture reads the screen exactly under the hole, and the caption says so.
            CaptureSource source = CaptureSourceFor(hole, t.window.OuterBounds());
            EXPECT_EQ(source.x, f.left + d.holeLeft);
            EXPECT_EQ(source.y, f.top + d.holeTop);
            EXPECT_EQ(source.width, hole.right - hole.left);
            EXPECT_EQ(source.height, hole.bottom - hole.top);
            EXPECT_EQ(t.window.caption, std::to_wstring(source.width) + L"x" +
                                            std::to_wstring(source.height) + L"   (" +
                                            std::to_wstring(source.x) + L"," +
                                            std::to_wstring(source.y) + L")");
            EXPECT_EQ(t.logic.Numbers().width, source.width);
            EXPECT_EQ(t.logic.Numbers().height, source.height);
            if (f.width == designWidth && f.height == designHeight) {
                ExpectScaled(source.width, 640, d.dpi, "design capture width");
                ExpectScaled(source.height, 480, d.dpi, "design capture height");
            }
        }
    }
}

TEST(EveryScale, TitleGlyphsSitInTheZonesThatActOnThem) {
    for (const Dpi& d : kDpis) {
        SCOPED_TRACE(std::to_string(d.dpi) + " dpi");
        const float tpp = Tpp(d.dpi);
        FrameUnderTest t;
        t.logic.ApplyDisplayScale(true, Scale(d.dpi));
        t.logic.ResizeLayout();
        // The picture in pixels, as the window places it, inside its box.
        const Box& image = t.logic.TitleButtonsBox();
        const int width = Pixels(image.width, tpp), height = Pixels(image.height, tpp);
        ExpectScaled(width, 103, d.dpi, "picture width");
        ExpectScaled(height, 23, d.dpi, "picture height");
        EXPECT_LE(image.width, 1545);  // never past the button box
        EXPECT_LE(image.top + image.height, 345);
        EXPECT_GE(image.top, 0);

        std::vector<uint8_t> mask = TitleGlyphMask(width, height, S(d.dpi));
        ASSERT_EQ(mask.size(), static_cast<size_t>(width) * height);
        const int glyph = static_cast<int>(std::lround(10 * S(d.dpi)));
        const int stroke = static_cast<int>(std::lround(2 * S(d.dpi)));
        for (int16_t button = 0; button < 3; ++button) {
            // The zone in pixels: where a press in the picture acts on this button.
            const double zoneLeft = button * t.logic.TitleButtonWidth() / tpp;
            const double zoneRight = (button + 1) * t.logic.TitleButtonWidth() / tpp;
            int minX = width, maxX = -1, minY = height, maxY = -1;
            for (int y = 0; y < height; ++y) {
                for (int x = button * width / 3; x < (button + 1) * width / 3; ++x) {
                    if (!mask[static_cast<size_t>(y) * width + x]) continue;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
            ASSERT_GE(maxX, 0) << "button " << button << " has no glyph";
            // Drawn whole at its scaled size (the minimise bar is a stroke high) ...
            EXPECT_EQ(maxX - minX + 1, glyph) << "button " << button;
            EXPECT_EQ(maxY - minY + 1, button == 0 ? stroke : glyph) << "button " << button;
            // ... inside its own zone, with room to spare, and in its middle.
            EXPECT_GT(minX, zoneLeft) << "button " << button;
            EXPECT_LT(maxX + 1, zoneRight) << "button " << button;
            EXPECT_LE(std::abs((minX + maxX + 1) / 2.0 - (zoneLeft + zoneRight) / 2), 1.5)
                << "button " << button << " is off the middle of its zone";

            // Hovering the glyph's middle lights exactly its own zone.
            t.logic.OnButtonsMouseMove((minX + maxX + 1) / 2.0f * tpp);
            EXPECT_EQ(t.window.highlight.left, button * t.logic.TitleButtonWidth());
        }
    }
}

TEST(EveryScale, KeyPadIsTheScaledStripCentredUnderTheFrameAndOnTheScreen) {
    for (const Dpi& d : kDpis) {
        SCOPED_TRACE(std::to_string(d.dpi) + " dpi");
        const float tpp = Tpp(d.dpi);
        const int padWidth = Pixels(kPadDesignWidth, tpp),
                  padHeight = Pixels(kPadDesignHeight, tpp);
        ExpectScaled(padWidth, 385, d.dpi, "pad width");
        ExpectScaled(padHeight, 50, d.dpi, "pad height");
        const int frameWidth = Pixels(kDesignWidth, tpp), frameHeight = Pixels(kDesignHeight, tpp);

        struct Case {
            int screenWidth, screenHeight, frameLeft, frameTop;
            enum { Below, Above, OnBottomEdge } where;
        } cases[] = {
            {2560, 1600, 0, 0, Case::Below},
            {2560, 1600, 900, 200, Case::Below},
            {3840, 2160, 1200, 2160 - frameHeight - 10, Case::Above},  // near the bottom
            {1280, 800, 0, 0, Case::Below},  // may not fit either way on a small screen
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                         ", frame at " + std::to_string(c.frameLeft) + "," +
                         std::to_string(c.frameTop));
            PadSurroundings around{
                {c.frameLeft * tpp, c.frameTop * tpp, frameWidth * tpp, frameHeight * tpp},
                padWidth * tpp,
                padHeight * tpp,
                {0, 0, c.screenWidth * tpp, c.screenHeight * tpp}};
            std::optional<PadPosition> at = FollowFrame(around);
            ASSERT_TRUE(at.has_value());
            const int left = Pixels(static_cast<float>(at->left), tpp);
            const int top = Pixels(static_cast<float>(at->top), tpp);
            // Never over the frame and its hole; across, always on the screen; down, wherever
            // the pad fits below or above the frame.
            const int frameBottom = c.frameTop + frameHeight;
            EXPECT_TRUE(top + padHeight <= c.frameTop || top >= frameBottom) << top;
            EXPECT_GE(left, 0);
            EXPECT_LE(left + padWidth, c.screenWidth);
            if (frameBottom + 2 * padHeight <= c.screenHeight || c.frameTop >= 2 * padHeight) {
                EXPECT_GE(top, 0);
                EXPECT_LE(top + padHeight, c.screenHeight);
            }
            // Centred under the frame, and so under its hole, wherever that fits the screen.
            const double centred = c.frameLeft + (frameWidth - padWidth) / 2.0;
            if (centred >= 0 && centred + padWidth <= c.screenWidth * 0.99) {
                EXPECT_LE(std::abs(left - centred), 1.0);
            }
            if (frameBottom + 2 * padHeight <= c.screenHeight * 0.8) {
                EXPECT_EQ(c.where, Case::Below);
                EXPECT_LE(std::abs(top - (frameBottom + padHeight)), 1);  // one pad height clear
            } else if (c.where == Case::Above) {
                EXPECT_LE(std::abs(top - (c.frameTop - 2 * padHeight)), 1);
            }
        }
    }
}

TEST(EveryScale, ViewerShowsTheWholeCaptureCentred) {
    for (const Dpi& d : kDpis) {
        SCOPED_TRACE(std::to_string(d.dpi) + " dpi");
        const float tpp = Tpp(d.dpi);
        // A 2560 x 1600 screen and the design frame in its top-left corner.
        ViewerPlacement p =
            PlaceViewer({2560 * tpp, 1600 * tpp}, {0, 0, kDesignWidth, kDesignHeight});
        const int size = Pixels(p.width, tpp);
        EXPECT_EQ(size, 512);  // a fifth of the screen's width, at every scale
        EXPECT_EQ(Pixels(static_cast<float>(p.left), tpp), 2560 - 512);
        ExpectScaled(1600 - 512 - Pixels(static_cast<float>(p.top), tpp), 70, d.dpi,
                     "gap under the viewer");

        // The design capture (640 x 480 times s) in an inner area a little smaller than the
        // window, as its borders and caption leave it.
        const int captureWidth = static_cast<int>(std::lround(640 * S(d.dpi)));
        const int captureHeight = static_cast<int>(std::lround(480 * S(d.dpi)));
        const int innerWidth = size - 8, innerHeight = size - 8 - static_cast<int>(23 * S(d.dpi));
        Box box = FitViewerImage({}, {captureWidth * tpp, captureHeight * tpp},
                                 {innerWidth * tpp, innerHeight * tpp});
        const int left = Pixels(box.left, tpp), top = Pixels(box.top, tpp);
        const int width = Pixels(box.width, tpp), height = Pixels(box.height, tpp);
        // Whole: nothing reaches past the inner area; centred: equal bands either side.
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(left + width, innerWidth);
        EXPECT_LE(top + height, innerHeight);
        EXPECT_LE(std::abs(left - (innerWidth - left - width)), 1);
        EXPECT_LE(std::abs(top - (innerHeight - top - height)), 1);
        EXPECT_EQ(width, std::min(innerWidth, innerHeight));  // fitted to the smaller side
        EXPECT_LE(std::abs(width * 3 - height * 4), 4);       // the capture's shape
    }
}

// The overlay's lines in pixels of the area, as they are drawn.
struct PixelLines {
    std::vector<int> columns, rows;
};
PixelLines GridPixels(int16_t shift, int areaWidth, int areaHeight, double interval, int dpi) {
    const float tpp = Tpp(dpi);
    OverlayInputs in{areaWidth * tpp,         areaHeight * tpp, (areaWidth + 16) * tpp,
                     (areaHeight + 47) * tpp, interval,         Scale(dpi)};
    PixelLines out;
    for (const Line& line : PlanOverlay(shift, in).lines) {
        if (line.x1 == line.x2) out.columns.push_back(Pixels(line.x1, tpp));
        if (line.y1 == line.y2) out.rows.push_back(Pixels(line.y1, tpp));
    }
    return out;
}

TEST(EveryScale, GridLinesFallOnTheSamePixelsOfTheArea) {
    for (double interval : {30.0, 12.5, 7.0, 1.0}) {
        const PixelLines design = GridPixels(0, 640, 480, interval, 96);
        ASSERT_FALSE(design.columns.empty());
        for (const Dpi& d : kDpis) {
            SCOPED_TRACE(std::to_string(d.dpi) + " dpi, every " + std::to_string(interval));
            const PixelLines scaled = GridPixels(0, 640, 480, interval, d.dpi);
            EXPECT_EQ(scaled.columns, design.columns);
            EXPECT_EQ(scaled.rows, design.rows);
        }
    }
    // Shift+G: the centre lines on the same pixels for even and odd sizes.
    for (int size : {100, 101, 640, 641, 1279}) {
        const PixelLines design = GridPixels(1, size, size, 30, 96);
        for (const Dpi& d : kDpis) {
            SCOPED_TRACE(std::to_string(d.dpi) + " dpi, size " + std::to_string(size));
            const PixelLines scaled = GridPixels(1, size, size, 30, d.dpi);
            EXPECT_EQ(scaled.columns, design.columns);
            EXPECT_EQ(scaled.rows, design.rows);
        }
    }
}

}  // namespace
}  // namespace vorik
