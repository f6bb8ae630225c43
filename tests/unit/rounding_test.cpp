/*
 * Checks rounding of doubles to 16- and 32-bit integers. The optional forms give nullopt when the
 * rounded value leaves the range or the input is NaN or infinite. The clamped forms give the
 * nearest range end instead, or 0 for NaN.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vorik {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        int16_t out;
    } cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {3.5, 4},   {-0.5, 0},  {-1.5, -2},
                 {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {39.0, 39}, {517.5, 518}};
    // Both widths send a half to its even neighbour, either way from zero: 517.5 gives 518, while
    // 2.5 gives 2 and -2.5 gives -2.
    for (const Case& c : cases) {
        EXPECT_EQ(RoundInt16(c.in), std::optional<int16_t>(c.out)) << c.in;
        EXPECT_EQ(RoundInt32(c.in), std::optional<int32_t>(c.out)) << c.in;
    }
}

TEST(Rounding, SixteenBitsOverflowAtTheEnds) {
    // The range is checked after rounding, so 32767.4 fits but 32767.5 does not.
    EXPECT_EQ(RoundInt16(32767.4), std::optional<int16_t>(32767));
    EXPECT_EQ(RoundInt16(32767.5), std::nullopt);                     // rounds to 32768
    EXPECT_EQ(RoundInt16(-32768.5), std::optional<int16_t>(-32768));  // even neighbour fits
    EXPECT_EQ(RoundInt16(-32768.6), std::nullopt);
    EXPECT_EQ(RoundInt16(1e9), std::nullopt);
    EXPECT_EQ(RoundInt16(std::nan("")), std::nullopt);
    EXPECT_EQ(RoundInt16(HUGE_VAL), std::nullopt);
}

TEST(Rounding, ThirtyTwoBitsOverflowAtTheEnds) {
    EXPECT_EQ(RoundInt32(2147483647.4), std::optional<int32_t>(2147483647));
    EXPECT_EQ(RoundInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(RoundInt32(-2147483648.5), std::optional<int32_t>(-2147483647 - 1));
    EXPECT_EQ(RoundInt32(-2147483649.0), std::nullopt);
    EXPECT_EQ(RoundInt32(40000.5), std::optional<int32_t>(40000));
}

TEST(Rounding, ClampedFormsHoldTheRangeEnds) {
    EXPECT_EQ(RoundInt16Clamped(40000), 32767);
    EXPECT_EQ(RoundInt16Clamped(-40000), -32768);
    // Clamping acts on the rounded value, so 32767.5, which rounds past the end, gives 32767.
    EXPECT_EQ(RoundInt16Clamped(32767.5), 32767);
    EXPECT_EQ(RoundInt16Clamped(2.5), 2);
    EXPECT_EQ(RoundInt16Clamped(std::nan("")), 0);
    EXPECT_EQ(RoundInt32Clamped(1e12), 2147483647);
    EXPECT_EQ(RoundInt32Clamped(-1e12), -2147483647 - 1);
    EXPECT_EQ(RoundInt32Clamped(-7.5), -8);
}

}  // namespace
}  // namespace vorik
