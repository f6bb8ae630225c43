#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "capture/capture_math.h"
#include "unit/support/printers.h"

namespace vorik {
namespace {

TEST(CaptureFailureNotice, TellsTheFirstFailureOfEachStreak) {
    CaptureFailureNotice notice;
    struct Step {
        bool captured, tells;
    } steps[] = {
        {true, false}, {false, true}, {false, false}, {false, false},  // C held on a locked screen
        {true, false}, {true, false},                                  // unlocked
        {false, true}, {true, false}, {false, true},                   // each streak told anew
    };
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(notice.Tells(s.captured), s.tells) << "step " << i;
        ++i;
    }
}

TEST(CaptureMath, Dib24RowsArePaddedToFourBytes) {
    struct Case {
        int32_t width, height;
        size_t rowBytes, pixelBytes;
    } cases[] = {
        {1, 1, 4, 4},
        {2, 3, 8, 24},
        {3, 1, 12, 12},
        {4, 2, 12, 24},
        {5, 1, 16, 16},
        {637, 480, 1912, 917760},
        {640, 480, 1920, 921600},
        // The largest that the header's 32-bit size can still describe, with the header.
        {1, 1073741813, 4, 4294967252u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dib24LayoutFor(c.width, c.height), (Dib24Layout{c.rowBytes, c.pixelBytes}))
            << c.width << "x" << c.height;
    }
    for (auto [w, h] : {std::pair{0, 1},
                        {1, 0},
                        {-1, 5},
                        {5, -1},
                        {1, 1073741814},
                        {65536, 65536},
                        {INT32_MAX, INT32_MAX}}) {
        EXPECT_EQ(Dib24LayoutFor(w, h), std::nullopt) << w << "x" << h;
    }
    // A BMP file holds 54 bytes of headers: the largest a DIB can hold is too large for it.
    EXPECT_TRUE(Dib24LayoutFor(1, 1073741810, 54));
    EXPECT_EQ(Dib24LayoutFor(1, 1073741813, 54), std::nullopt);
    // 32 bits would wrap round to a small file for this one: 65536 x 21846 x 3 is 4295098368.
    EXPECT_EQ(Dib24LayoutFor(65536, 21846, 54), std::nullopt);
}

TEST(CaptureMath, PackingDropsTheFourthByteKeepsTheRowOrderAndZeroesThePadding) {
    // Each pixel's four bytes differ, and the unused fourth one is never zero, so a byte taken
    // from the wrong place, a row in the wrong place or padding left unwritten all show.
    for (int32_t width : {1, 2, 3, 4, 5, 637, 641}) {
        for (int32_t rows : {1, 2, 3}) {
            std::vector<uint8_t> from(static_cast<size_t>(width) * rows * 4);
            for (size_t i = 0; i < from.size(); ++i)
                from[i] = static_cast<uint8_t>(i % 4 == 3 ? 0xA5 : (i * 7 + 1) % 251);
            const size_t rowBytes = Dib24LayoutFor(width, rows)->rowBytes;
            std::vector<uint8_t> to(rowBytes * rows, 0xEE);  // not zero: stale padding shows
            PackBgrxRows(from.data(), width, rows, to.data(), rowBytes);
            for (int32_t y = 0; y < rows; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        ASSERT_EQ(to[y * rowBytes + x * 3 + c], from[(y * width + x) * 4 + c])
                            << width << "x" << rows << " at " << x << "," << y << " byte " << c;
                    }
                }
                for (size_t pad = width * 3; pad < rowBytes; ++pad)
                    ASSERT_EQ(to[y * rowBytes + pad], 0) << width << " row " << y;
            }
        }
    }
}

TEST(CaptureMath, SourceIsTheHoleOnTheScreen) {
    CaptureRect design{8, 39, 648, 519};
    EXPECT_EQ(CaptureSourceFor(design, {0, 0, 656, 527}), (CaptureSource{8, 39, 640, 480}));
    EXPECT_EQ(CaptureSourceFor(design, {100, 50, 656, 527}), (CaptureSource{108, 89, 640, 480}));
    EXPECT_EQ(CaptureSourceFor(design, {-100, -1, 656, 527}), (CaptureSource{-92, 38, 640, 480}));
}

// Every pixel of the area, in image pixels, is either on a monitor or in exactly one part.
TEST(CaptureMath, PartsOffEveryMonitorAreExactlyWhatNoMonitorShows) {
    const std::vector<PixelBounds> two = {{0, 0, 20, 12}, {20, 4, 10, 10}};  // a lower right one
    struct Case {
        const char* what;
        CaptureSource area;
        std::vector<PixelBounds> monitors;
    } cases[] = {
        {"inside one monitor", {2, 2, 8, 6}, two},
        {"over the right edge", {25, 6, 10, 4}, two},
        {"over both, into the gap above the lower one", {15, 0, 10, 8}, two},
        {"left of and above everything", {-5, -3, 10, 8}, two},
        {"wholly off", {40, 40, 5, 5}, two},
        {"no monitor at all", {0, 0, 4, 3}, {}},
        {"round a monitor inside it", {-2, -2, 14, 10}, {{0, 0, 10, 6}}},
    };
    for (const Case& c : cases) {
        std::vector<int> owners(static_cast<size_t>(c.area.width * c.area.height), 0);
        for (const PixelBounds& p : PartsOffEveryMonitor(c.area, c.monitors)) {
            ASSERT_GT(p.width, 0) << c.what;
            ASSERT_GT(p.height, 0) << c.what;
            for (int y = p.top; y < p.top + p.height; ++y)
                for (int x = p.left; x < p.left + p.width; ++x) {
                    ASSERT_TRUE(x >= 0 && y >= 0 && x < c.area.width && y < c.area.height)
                        << c.what;
                    ++owners[static_cast<size_t>(y * c.area.width + x)];
                }
        }
        for (int y = 0; y < c.area.height; ++y)
            for (int x = 0; x < c.area.width; ++x) {
                bool shown = false;
                for (const PixelBounds& m : c.monitors)
                    shown = shown || m.Contains(c.area.x + x, c.area.y + y);
                EXPECT_EQ(owners[static_cast<size_t>(y * c.area.width + x)], shown ? 0 : 1)
                    << c.what << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(PartsOffEveryMonitor({25, 6, 10, 4}, two), (std::vector<PixelBounds>{{5, 0, 5, 4}}));
    EXPECT_TRUE(PartsOffEveryMonitor({0, 0, 0, 5}, {}).empty());
}

TEST(CaptureMath, CursorLandsWithItsHotSpotOnTheMouse) {
    CaptureSource s{108, 89, 640, 480};
    EXPECT_EQ(CursorImageOrigin({300, 200}, {0, 0}, s), (PixelPoint{192, 111}));
    EXPECT_EQ(CursorImageOrigin({300, 200}, {4, 8}, s), (PixelPoint{188, 103}));  // an I-beam
    EXPECT_TRUE(DrawsCursor(1));
    for (int16_t shift : {0, 2, 3, 4, 5, 7})
        EXPECT_FALSE(DrawsCursor(shift)) << shift;
}

}  // namespace
}  // namespace vorik
