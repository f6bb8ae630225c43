/*
 * Checks the transg32 save rules: which short status codes count as saved, how a JPEG quality
 * setting becomes a factor between 0.01 and 1, and the layout of a 24-bit DIB with rows padded to
 * four bytes, including sizes that get no layout at all.
 */
#include "transg32/save_rules.h"
#include "transg32/status.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace vorik::transg32 {
namespace {

TEST(TransG32Status, ZeroAndBelowMeanSaved) {
    EXPECT_TRUE(IsSaved(ToShort(SaveStatus::Saved)));
    // Negative codes down to SHRT_MIN count as saved as well as Saved's own code; each failure
    // code must not.
    EXPECT_TRUE(IsSaved(-1));
    EXPECT_TRUE(IsSaved(SHRT_MIN));
    for (SaveStatus failure :
         {SaveStatus::BadArgument, SaveStatus::ReadPixels, SaveStatus::Com, SaveStatus::Encode,
          SaveStatus::WriteFile, SaveStatus::Replace, SaveStatus::NoMemory}) {
        EXPECT_FALSE(IsSaved(ToShort(failure))) << ToShort(failure);
    }
}

TEST(TransG32Rules, JpegQualityIsHeldToOneToHundred) {
    struct Case {
        int in;
        float out;
    } cases[] = {{50, 0.50f}, {1, 0.01f},  {100, 1.0f},     {75, 0.75f},     {0, 0.01f},
                 {-7, 0.01f}, {101, 1.0f}, {INT_MAX, 1.0f}, {INT_MIN, 0.01f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(JpegQuality(c.in), c.out) << c.in;
}

TEST(TransG32Rules, DibRowsArePaddedToFourBytes) {
    struct Case {
        int width, height;
        uint32_t stride, bytes;
    } cases[] = {{1, 1, 4, 4},
                 {2, 1, 8, 8},
                 {3, 2, 12, 24},
                 {4, 3, 12, 36},
                 {5, 1, 16, 16},
                 {37, 23, 112, 2576},
                 {1920, 1080, 5760, 6220800}};
    // Stride is three bytes a pixel rounded up to a multiple of four: width 37 needs 111 bytes,
    // padded to 112, and 23 rows make 2576.
    for (const Case& c : cases) {
        const std::optional<DibLayout> layout = Dib24Layout(c.width, c.height);
        ASSERT_TRUE(layout) << c.width << "x" << c.height;
        EXPECT_EQ(layout->stride, c.stride) << c.width << "x" << c.height;
        EXPECT_EQ(layout->bytes, c.bytes) << c.width << "x" << c.height;
    }
}

TEST(TransG32Rules, UnusableSizesHaveNoLayout) {
    struct Case {
        int width, height;
    } cases[] = {{0, 10},      {10, 0},      {-1, 10},       {10, -1},          {INT_MIN, 1},
                 {INT_MAX, 1}, {1, INT_MAX}, {30000, 30000}, {1 << 15, 1 << 15}};
    // Sides of zero or below get no layout, and so do sizes whose byte count passes INT_MAX: 30000
    // x 30000 needs stride 90000 times 30000 rows, 2.7e9 bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(Dib24Layout(c.width, c.height), std::nullopt) << c.width << "x" << c.height;
    }
    // Sizes up to the largest signed 32-bit number are accepted; one row more is not.
    EXPECT_TRUE(Dib24Layout(4, (INT_MAX / 12)));
    // Width 4 has stride 12; INT_MAX / 12 rows is 178956970, whose 2147483640 bytes fit, while one
    // row more needs 2147483652.
    EXPECT_FALSE(Dib24Layout(4, (INT_MAX / 12) + 1));
}

}  // namespace
}  // namespace vorik::transg32
