/*
 * Checks ComputeFrameLayout's twip boxes and pixel capture rectangle at 96 and 144 dpi, the
 * minimum frame, PixelsOf's rounding and clamping, and the caption format.
 */
#include "frame/frame_layout.h"

#include <gtest/gtest.h>

namespace vorik {
namespace {

// At 15 twips per pixel, 9840 x 7905 twips is 656 x 527 pixels; the 120-twip margin is 8 pixels
// and the strip ends at 585 twips, 39 pixels, so the hole runs from 8,39 to 8 + 640, 39 + 480.
TEST(FrameLayout, DesignSizeAtFifteenTwipsPerPixel) {
    FrameLayout l = ComputeFrameLayout(9840, 7905, Scale(96));
    EXPECT_EQ(l.titleStrip, (Box{120, 120, 9600, 465}));
    EXPECT_EQ(l.titleButtonBox, (Box{8175, 120, 1545, 345}));
    EXPECT_EQ(l.captureArea, (Box{120, 585, 9600, 7200}));
    EXPECT_EQ(l.captureImage, (Box{120, 720, 9600, 7200}));
    EXPECT_EQ(l.outlines[0], l.titleStrip);
    EXPECT_EQ(l.outlines[1], (Box{0, 0, 9840, 7905}));
    EXPECT_EQ(l.outlines[2], l.captureArea);
    EXPECT_EQ(l.capture, (CaptureRect{8, 39, 648, 519}));
    EXPECT_EQ(PixelsOf(l.captureImage.width, Scale(96)), 640);
    EXPECT_EQ(PixelsOf(l.captureImage.height, Scale(96)), 480);
}

TEST(FrameLayout, MinimumSizeLeavesAnEightPixelArea) {
    EXPECT_EQ(kMinWidth, 360);
    EXPECT_EQ(kMinHeight, 825);
    // 360 twips is three 120-twip margins; 825 is the strip's 585 plus two 120s, so 24 x 55
    // pixels.
    FrameLayout l = ComputeFrameLayout(kMinWidth, kMinHeight, Scale(96));
    EXPECT_EQ(l.captureArea, (Box{120, 585, 120, 120}));
    EXPECT_EQ(l.capture, (CaptureRect{8, 39, 16, 47}));
    // 360 - 120 - 1545 = -1305.
    EXPECT_LT(l.titleButtonBox.left, 0);  // the button box reaches past the left edge
}

TEST(FrameLayout, HalfPixelsRoundToEvenAtTenTwipsPerPixel) {
    // 144 dpi: the strip and margins are 58.5 and 12 pixels, so the rectangle rounds at halves.
    FrameLayout l = ComputeFrameLayout(9840, 7900, Scale(144));
    // 7900 - 585 - 120 = 7195 twips of area.
    EXPECT_EQ(l.captureArea, (Box{120, 585, 9600, 7195}));
    EXPECT_EQ(l.capture, (CaptureRect{12, 58, 972, 778}));        // 58.5 -> 58; 58 + 719.5 -> 778
    EXPECT_EQ(PixelsOf(l.captureImage.height, Scale(144)), 720);  // 719.5 -> 720
}

TEST(FrameLayout, PixelsOfNeverNegativeAndClampedTo16Bits) {
    EXPECT_EQ(PixelsOf(-300, Scale(96)), 0);
    // 600000 / 15 = 40000 pixels, held at 32767.
    EXPECT_EQ(PixelsOf(600000, Scale(96)), 32767);
    EXPECT_EQ(PixelsOf(7.5, Scale(96)), 0);  // half a pixel rounds to the even 0
}

TEST(FrameLayout, CaptionText) {
    EXPECT_EQ(CaptionText(640, 480, 8, 39), L"640x480   (8,39)");
    EXPECT_EQ(CaptionText(8, 8, -120, -5), L"8x8   (-120,-5)");
    EXPECT_EQ(CaptionText(1920, 1080, 0, 0), L"1920x1080   (0,0)");
}

}  // namespace
}  // namespace vorik
