/*
 * Table tests of three frame geometry functions, all in twips. ChangeSize turns a capture size
 * asked in pixels into a frame size. ChangePosition turns a capture-area screen corner in pixels
 * into a frame place, with a hint flag. CentreFrame centres the capture area on the screen. Each
 * table starts from Design or At120Dpi, sometimes altered per case. A result that would pass 32
 * bits is expected as an empty optional, and the expected halves round to even.
 */
#include "frame/frame_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace vorik {
namespace {

// The design frame (656 x 527 pixels, a 640 x 480 capture area) on a 1280 x 1024 screen at
// 15 twips per pixel.
FrameGeometry Design() {
    // At 15 twips per pixel the area sits 8 pixels (120) from the left and 39 (585) from the top.
    // The frame adds 120 on the right and bottom, so 120 + 9600 + 120 = 9840 across and 585 + 7200
    // + 120 = 7905 down. The minimum is 24 x 55 pixels.
    FrameGeometry g;
    g.areaLeft = 120;
    g.areaTop = 585;
    g.areaWidth = 9600;
    g.areaHeight = 7200;
    g.stripHeight = 465;
    g.minWidth = 360;
    g.minHeight = 825;
    g.scale = Scale(96);
    g.screenWidth = 19200;
    g.screenHeight = 15360;
    return g;
}

// 120 dpi: 12 twips per pixel, so the top offset is 48.75 pixels.
FrameGeometry At120Dpi() {
    // Only the scale and screen change; the twip offsets stay, so the margins become 10 pixels
    // across and 48.75 down.
    FrameGeometry g = Design();
    g.scale = Scale(120);
    g.screenWidth = 15360;
    g.screenHeight = 12288;
    return g;
}

// Width: 320 + 8 + 8 = 336 pixels, or 5040. Height 0 gives 47 pixels (705), which is raised to
// 825. At 120 dpi the height is 48.75 + 480 + 10 = 538.75, which rounds to 539, or 6468. For the
// width, 143165561 * 15 + 240 passes 2^31 - 1 by 8.
TEST(ChangeSize, CaptureAreaPlusMarginsClampedToTheMinimum) {
    struct Case {
        const char* name;
        FrameGeometry geometry;
        int32_t width, height;
        std::optional<FrameSize> want;
    } cases[] = {
        {"design size", Design(), 640, 480, FrameSize{9840, 7905}},
        {"320 x 240", Design(), 320, 240, FrameSize{5040, 4305}},
        {"zeros give the minimum", Design(), 0, 0, FrameSize{360, 825}},
        {"negative width, height just above the minimum", Design(), -5, 10, FrameSize{360, 855}},
        {"one pixel below the minimum height", Design(), 8, 7, FrameSize{360, 825}},
        // The boxes' 100.5 and 101.5, read with their halves to even.
        {"100 x 102", Design(), 100, 102, FrameSize{1740, 2235}},
        {"fractional offset rounded after adding", At120Dpi(), 640, 480, FrameSize{7920, 6468}},
        {"largest width that fits", Design(), 143165560, 480, FrameSize{2147483640, 7905}},
        {"width in twips overflows", Design(), 143165561, 480, std::nullopt},
        {"height in twips overflows", Design(), 640, 200000000, std::nullopt},
        {"width in pixels overflows", Design(), 2147483647, 480, std::nullopt},
        {"most negative width overflows in twips", Design(), -2147483647 - 1, 480, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangeSize(c.width, c.height, c.geometry), c.want);
    }
}

TEST(ChangePosition, CaptureAreaCornerKeptOnTheScreen) {
    FrameGeometry wide = Design();
    wide.areaWidth = 20000;  // wider than the screen
    FrameGeometry tall = Design();
    tall.areaHeight = 16000;
    struct Case {
        const char* name;
        FrameGeometry geometry;
        double left, top;
        std::optional<FramePlace> want;
    } cases[] = {
        {"inside the screen", Design(), 100, 100, FramePlace{1380, 915, false}},
        {"top-left corner: strip above the screen, hint", Design(), 0, 0,
         FramePlace{-120, -585, true}},
        {"off the left edge", Design(), -50, 100, FramePlace{-120, 915, false}},
        {"one pixel below the top: no hint", Design(), 100, 1, FramePlace{1380, -570, false}},
        {"off the top edge", Design(), 100, -30, FramePlace{1380, -585, true}},
        {"off the right edge", Design(), 1000, 100, FramePlace{9480, 915, false}},
        {"right edge exactly on the screen's", Design(), 640, 100, FramePlace{9480, 915, false}},
        {"off the bottom edge", Design(), 100, 900, FramePlace{1380, 7575, false}},
        {"wider than the screen: the right edge wins", wide, 0, 0, FramePlace{-920, -585, true}},
        {"taller than the screen: the bottom edge wins", tall, 0, 50,
         FramePlace{-120, -1225, false}},
        {"offset of 48.75 pixels, half down to even", At120Dpi(), 100, 99.25,
         FramePlace{1080, 600, false}},
        {"offset of 48.75 pixels, half up to even", At120Dpi(), 100, 100.25,
         FramePlace{1080, 624, false}},
        {"left in twips overflows", Design(), 200000000, 100, std::nullopt},
        {"top in twips overflows", Design(), 100, -200000000, std::nullopt},
        {"left beyond 32 bits", Design(), 3000000000.0, 100, std::nullopt},
        {"top beyond every number", Design(), 100, HUGE_VAL, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangePosition(c.left, c.top, c.geometry), c.want);
    }
}

// Design: (19200 - 9600) / 2 - 120 = 4680. With a width of 9585, 4807.5 rounds to 4808, giving
// 4688. An area larger than the screen is not clamped: (19200 - 20000) / 2 - 120 = -520.
TEST(CentreFrame, CaptureAreaInTheMiddleHalvesToEven) {
    struct Case {
        const char* name;
        float areaWidth, areaHeight;
        std::optional<FramePlace> want;
    } cases[] = {
        {"design area", 9600, 7200, FramePlace{4680, 3495, false}},
        {"odd width difference rounds up to even", 9585, 7200, FramePlace{4688, 3495, false}},
        {"odd width difference rounds down to even", 9615, 7200, FramePlace{4672, 3495, false}},
        {"odd height difference", 9600, 7215, FramePlace{4680, 3487, false}},
        {"larger than the screen", 20000, 16000, FramePlace{-520, -905, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameGeometry geometry = Design();
        geometry.areaWidth = c.areaWidth;
        geometry.areaHeight = c.areaHeight;
        EXPECT_EQ(CentreFrame(geometry), c.want);
    }
    // A screen width this large puts the centred place past 32 bits, so no place is given.
    FrameGeometry huge = Design();
    huge.screenWidth = 1e10f;
    EXPECT_EQ(CentreFrame(huge), std::nullopt);
}

}  // namespace
}  // namespace vorik
