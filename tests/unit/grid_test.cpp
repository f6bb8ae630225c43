#include "windows/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorik {
namespace {

const Scale k96(96);

TEST(GridOverlayNumbers, OddFlagIsOneWhenHalvingRoundsUp) {
    struct Case {
        float twips;
        int16_t want;
    } cases[] = {
        // Odd pixel widths at 15 twips per pixel: 1, 5, 9 round up; 3, 7, 11 round to even.
        {15, 1},    {45, 0},    {75, 1},   {105, 0},  {135, 1}, {165, 0},
        {0, 0},     {1500, 0},  {1516, 0}, {1515, 1},  // even twips never; 101 pixels does
        {40035, 1}, {40005, 0},                        // past 16 bits, still right
        {1e12f, 0},                                    // half beyond 32 bits: even
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OddWidth(c.twips), c.want) << c.twips;
        EXPECT_EQ(OddHeight(c.twips), c.want) << c.twips;
    }
}

TEST(GridOverlayNumbers, StepsNeverStandStill) {
    struct Case {
        double interval;
        std::optional<GridSteps> want;
    } cases[] = {
        {30, GridSteps{450, 450}},
        {12.5, GridSteps{187.5, 188}},  // the row step rounds 187.5 to even
        {0.04, GridSteps{0.6, 1}},
        {1.0 / 30, std::nullopt},  // 0.5 twips rounds to 0
        {0, std::nullopt},
        {-30, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        std::optional<GridSteps> got = GridStepsFor(c.interval);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (!got) continue;
        EXPECT_DOUBLE_EQ(got->column, c.want->column);
        EXPECT_EQ(got->row, c.want->row);
    }
}

TEST(GridOverlayNumbers, ColumnsAndRowsFromTheEdgesToTheEnd) {
    EXPECT_EQ(GridColumns(1000, 187.5), (std::vector<float>{0, 187.5, 375, 562.5, 750, 937.5}));
    EXPECT_EQ(GridColumns(900, 450), (std::vector<float>{0, 450, 900}));  // the end counts
    EXPECT_EQ(GridColumns(899.9f, 450), (std::vector<float>{0, 450}));
    EXPECT_EQ(GridRows(1000, 188), (std::vector<int32_t>{0, 188, 376, 564, 752, 940}));
    EXPECT_EQ(GridRows(899.5f, 450), (std::vector<int32_t>{0, 450, 900}));  // rounded height
    EXPECT_EQ(GridRows(898.5f, 450), (std::vector<int32_t>{0, 450}));

    // No step, no lines.
    EXPECT_TRUE(GridColumns(1000, 0).empty());
    EXPECT_TRUE(GridColumns(1000, -450).empty());
    EXPECT_TRUE(GridRows(1000, 0).empty());
    EXPECT_TRUE(GridRows(1000, -450).empty());

    // Sizes past 16 bits go on; near the end of 32 bits they end; beyond, nothing.
    EXPECT_EQ(GridRows(40000, 10000), (std::vector<int32_t>{0, 10000, 20000, 30000, 40000}));
    const float nearTheEnd = 2147483520.0f;  // the last float below 2^31
    EXPECT_EQ(GridRows(nearTheEnd, 1000000000), (std::vector<int32_t>{0, 1000000000, 2000000000}));
    EXPECT_TRUE(GridRows(1e12f, 450).empty());
    EXPECT_TRUE(GridColumns(1e12f, 450).empty());
}

TEST(GridOverlayNumbers, CentreLinesLeaveTheMiddleClear) {
    // 100 pixels: columns 720 and 765 twips, pixels 48 and 51, around the clear 49 and 50.
    EXPECT_EQ(
        CentreLines(1500, 1500),
        (std::array<Line, 4>{
            {{720, 0, 720, 1500}, {0, 720, 1500, 720}, {765, 0, 765, 1500}, {0, 765, 1500, 765}}}));
    // 101 pixels wide (odd flag 1) by 103 high (odd flag 0).
    EXPECT_EQ(CentreLines(1515, 1545), (std::array<Line, 4>{{{726.5f, 0, 726.5f, 1545},
                                                             {0, 742.5f, 1515, 742.5f},
                                                             {773.5f, 0, 773.5f, 1545},
                                                             {0, 787.5f, 1515, 787.5f}}}));
}

TEST(GridOverlayNumbers, ModifierBitsChooseTheDrawing) {
    // 640 x 480 pixels in a frame of 656 x 527 at 15 twips per pixel.
    const OverlayInputs base{9600, 7200, 9840, 7905, 30, k96};
    const size_t grid30 = 22 + 17;  // columns 0..9450 every 450; rows 0..7200
    struct Case {
        const char* name;
        int16_t shift;
        double interval;
        uint32_t colour;
        size_t lines;
    } cases[] = {
        {"G", 0, 30, kGridRed, grid30},
        {"Shift+G", 1, 30, kGridRed, 4},
        {"Ctrl+G", 2, 30, kGridBlue, grid30},
        {"Ctrl+Shift+G", 3, 30, kGridBlue, 4},
        {"12.5 pixels", 0, 12.5, kGridRed, 52 + 39},
        {"interval 0", 0, 0, kGridRed, 0},
        {"negative interval", 2, -30, kGridBlue, 0},
        {"interval 0 leaves the centre lines", 1, 0, kGridRed, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayInputs in = base;
        in.interval = c.interval;
        OverlayDrawing d = PlanOverlay(c.shift, in);
        EXPECT_EQ(d.colour, c.colour);
        EXPECT_EQ(d.lines.size(), c.lines);
    }
    for (int16_t alt : {4, 5, 6, 7, -1, 8})
        EXPECT_TRUE(PlanOverlay(alt, base).lines.empty()) << alt;

    // Grid lines start on the left and top edges and run to the frame's inner size.
    OverlayDrawing grid = PlanOverlay(0, base);
    EXPECT_EQ(grid.lines.front(), (Line{0, 0, 0, 7905}));
    EXPECT_EQ(grid.lines[1], (Line{450, 0, 450, 7905}));
    EXPECT_EQ(grid.lines[22], (Line{0, 0, 9840, 0}));
    EXPECT_EQ(grid.lines.back(), (Line{0, 7200, 9840, 7200}));
    EXPECT_EQ(PlanOverlay(1, base).lines.front(), (Line{4770, 0, 4770, 7200}));
}

}  // namespace
}  // namespace vorik
