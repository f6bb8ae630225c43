/*
 * Tests the viewer's placement and image fitting in twips, 15 to a pixel at 96 dpi: where the
 * viewer goes beside the frame, how a capture is scaled and centred in an area with its half gaps
 * rounded, and what the box keeps when a step fails. SameBox compares exactly and prints both
 * boxes on a mismatch.
 */
#include "windows/viewer_fit.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vorik {
namespace {

// Every expected value below is exact in a float, so boxes compare exactly.
::testing::AssertionResult SameBox(const Box& actual, const Box& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    auto text = [](const Box& b) {
        std::ostringstream out;
        out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
        return out.str();
    };
    return ::testing::AssertionFailure() << "got " << text(actual) << ", want " << text(expected);
}

// 1280 x 1024 pixels at 96 dpi, and the frame at its design place and size.
constexpr Extent kScreen96{19200, 15360};
constexpr Box kDesignFrame{0, 0, 9840, 7905};

TEST(ViewerPlacement, BottomRightCornerUnlessTheFrameReachesPastBothEdges) {
    // The corner viewer is 3840 square, at 19200 - 3840 across and 15360 - 3840 - 1050 down.
    const ViewerPlacement corner{15360, 10470, 3840, 3840};
    const ViewerPlacement beside{100, 100, 3840, 3840};
    struct Case {
        const char* name;
        Box frame;
        ViewerPlacement want;
    } cases[] = {
        {"design frame", kDesignFrame, corner},
        {"right edge exactly at the viewer's left", {5520, 9000, 9840, 7905}, corner},
        {"bottom edge exactly at the viewer's top", {9000, 2565, 9840, 7905}, corner},
        {"past the left edge only", {9000, 0, 9840, 7905}, corner},
        {"one twip past both", {5521, 2566, 9840, 7905}, beside},
        {"whole frame inside the corner", {16000, 11000, 1000, 1000}, beside},
    };
    // A frame goes beside, at 100, 100, only when its right edge passes 15360 and its bottom
    // passes 10470; touching an edge, as 5520 + 9840 = 15360, keeps the corner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceViewer(kScreen96, c.frame), c.want);
    }
}

TEST(ViewerPlacement, CornerRoundsHalvesToEven) {
    // The side is a fifth of the screen width, 12803.125 / 5 = 2560.625, and the left is the width
    // less the side, 10242.5, which rounds to the even 10242; below, 10243.5 rounds up to 10244.
    ViewerPlacement a = PlaceViewer({12803.125f, 10240}, kDesignFrame);
    EXPECT_EQ(a.left, 10242);  // 10242.5
    EXPECT_EQ(a.top, 6629);    // 10240 - 2560.625 - 1050
    EXPECT_FLOAT_EQ(a.width, 2560.625f);
    EXPECT_EQ(a.height, a.width);
    EXPECT_EQ(PlaceViewer({12804.375f, 10240}, kDesignFrame).left, 10244);  // 10243.5
}

struct FitCase {
    const char* name;
    Extent capture;
    Extent inner;
    Box want;
};

TEST(ViewerFit, FitsAndCentres) {
    const Box before{1, 2, 3, 4};
    // Here each capture fits a square of the inner area's shorter side: 9600 x 7200 in 3600 x 3000
    // becomes 3000 x 2250, left 600 / 2 = 300, top 750 / 2 = 375. A gap rounds half to even, then
    // halves with truncation: 747.5 gives 748 and 374, 742.5 gives 742 and 371, 603 gives 301.
    FitCase cases[] = {
        {"wide capture in a wide area", {9600, 7200}, {3600, 3000}, {300, 375, 3000, 2250}},
        {"tall capture", {300, 900}, {3600, 3000}, {1300, 0, 1000, 3000}},
        {"narrow area takes its width", {9600, 7200}, {3000, 3600}, {0, 675, 3000, 2250}},
        {"odd gap truncates", {9600, 7200}, {3603, 3000}, {301, 375, 3000, 2250}},
        {"gap 601.5 rounds to 602", {9600, 7200}, {3601.5f, 3000}, {301, 375, 3000, 2250}},
        {"gap 747.5 rounds to 748", {9600, 7208}, {3600, 3000}, {300, 374, 3000, 2252.5f}},
        {"gap 742.5 rounds to 742", {9600, 7224}, {3600, 3000}, {300, 371, 3000, 2257.5f}},
        {"capture of no height", {9600, 0}, {3600, 3000}, {300, 1500, 3000, 0}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameBox(FitViewerImage(before, c.capture, c.inner), c.want));
    }
}

TEST(ViewerFit, FailingStepsKeepWhatTheBoxHad) {
    const Box before{10, 20, 123, 456};
    // A failed step leaves its field as it was, and centring uses what the box then holds: with no
    // capture the width stays 123, so left is (3600 - 123) / 2, truncated to 1738.
    FitCase cases[] = {
        // Square branch: the height is set, the width's division by 0 fails.
        {"no capture", {0, 0}, {3600, 3000}, {1738, 0, 123, 3000}},
        // 3000 x 1000000 overflows 32 bits: the height stays.
        {"product overflows", {2e6f, 1e6f}, {3600, 3000}, {300, 1272, 3000, 456}},
        // A width beyond 32 bits reads as 0: tall branch, width 0.
        {"capture width unreadable", {3e9f, 7200}, {3600, 3000}, {1800, 0, 0, 3000}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameBox(FitViewerImage(before, c.capture, c.inner), c.want));
    }
}

TEST(ViewerRelayout, SizesFromTheOuterWindowAndCentresInTheInnerArea) {
    const Box before{10, 20, 123, 456};
    struct Case {
        const char* name;
        Extent capture, outer, inner;
        Box want;
    } cases[] = {
        // Wider than the inner area: the negative gap -119 halves toward zero, to -59.
        {"square window", {9600, 7200}, {3840, 3840}, {3721, 3435}, {-59, 277, 3840, 2880}},
        // -405 / 2 truncates toward zero.
        {"wide window, tall capture",
         {300, 900},
         {4500, 3000},
         {4380, 2595},
         {1690, -202, 1000, 3000}},
        {"no capture", {0, 0}, {3840, 3840}, {3720, 3435}, {1798, -202, 123, 3840}},
    };
    // The size comes from the outer window's shorter side and the gaps from the inner area, so
    // gaps can be negative: 2880 high in 3435 gives top 555 / 2 = 277, and 3000 high in 2595 gives
    // -202.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameBox(RelayoutViewerImage(before, c.capture, c.outer, c.inner), c.want));
    }
}

}  // namespace
}  // namespace vorik
