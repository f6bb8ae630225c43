// The grid overlay's numbers: the odd-size flags and where its lines go. Positions in twips,
// relative to the overlay's top-left corner.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

inline constexpr uint32_t kGridRed = 0x0000FF;  // 0x00BBGGRR
inline constexpr uint32_t kGridBlue = 0xFF0000;

// 1 when halving the size rounds up (halves to even), else 0. A size whose half does not fit in
// 32 bits counts as even.
int16_t OddWidth(float width);
int16_t OddHeight(float height);

// The interval in twips at 100 % (15 per pixel): the grid is laid out there and each line
// snapped to its whole pixel, so the lines fall on the same pixels of the area at every scale.
struct GridSteps {
    double column = 0;  // a real number
    int32_t row = 0;    // rounded
};
// Empty when either step would never advance (0, negative, or not a number): no grid is drawn.
std::optional<GridSteps> GridStepsFor(double interval);

// 0, step, 2 step, ... while within the width; empty when the width does not fit in 32 bits.
std::vector<float> GridColumns(float width, double step);
// 0, step, 2 step, ... while within the height rounded; empty when it does not fit in 32 bits.
std::vector<int32_t> GridRows(float height, int32_t step);

struct Line {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Line&) const = default;
};

// Vertical, horizontal, vertical, horizontal: 30 twips before and 15 after each half, moved out by
// the odd flags, so the middle columns and rows stay clear. In twips at 100 %.
std::array<Line, 4> CentreLines(float width, float height);

struct OverlayInputs {
    float width = 0, height = 0;                        // the overlay's inner size
    float frameClientWidth = 0, frameClientHeight = 0;  // grid lines run this far
    double interval = 0;                                // grid spacing in pixels
    Scale scale;
};

struct OverlayDrawing {
    uint32_t colour = 0;
    std::vector<Line> lines;  // in drawing order
};

// What G draws for the modifier bits: 0 red grid, 1 red centre lines, 2 blue grid, 3 blue centre
// lines, anything else (Alt held) nothing.
OverlayDrawing PlanOverlay(int16_t shift, const OverlayInputs& in);

}  // namespace vorik
