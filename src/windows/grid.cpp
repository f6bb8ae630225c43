#include "windows/grid.h"

#include <cmath>

#include "common/rounding.h"

namespace vorik {
namespace {

// Worked out in 32 bits, so overlays wider than 16 bits of twips still get a flag.
int16_t HalvingRoundsUp(float size) {
    std::optional<int32_t> half = RoundInt32(double{size} / 2);
    return half && double{size} < 2.0 * *half ? 1 : 0;
}

}  // namespace

int16_t OddWidth(float width) {
    return HalvingRoundsUp(width);
}

int16_t OddHeight(float height) {
    return HalvingRoundsUp(height);
}

std::optional<GridSteps> GridStepsFor(double interval) {
    GridSteps steps;
    // Spacing in pixels of 100 %: the lines fall on the same pixels of the area at every scale.
    const double twips = Scale().ToTwipsUnrounded(interval);
    steps.column = twips;
    steps.row = RoundInt32(twips).value_or(0);
    // A step of 0 would draw its first line for ever: no grid instead.
    if (!(steps.column > 0) || !std::isfinite(steps.column) || steps.row <= 0) return std::nullopt;
    return steps;
}

std::vector<float> GridColumns(float width, double step) {
    std::vector<float> columns;
    if (!(step > 0) || !RoundInt32(width)) return columns;
    // Each position from its own count, so no sum drifts past the last column.
    for (int64_t k = 0; k * step <= width; ++k)
        columns.push_back(static_cast<float>(k * step));
    return columns;
}

std::vector<int32_t> GridRows(float height, int32_t step) {
    std::vector<int32_t> rows;
    std::optional<int32_t> last = RoundInt32(height);
    if (step <= 0 || !last) return rows;
    // Counted in 64 bits: a position near the top of the range cannot wrap round and go on.
    for (int64_t y = 0; y <= *last; y += step)
        rows.push_back(static_cast<int32_t>(y));
    return rows;
}

std::array<Line, 4> CentreLines(float width, float height) {
    const double halfW = double{width} / 2, halfH = double{height} / 2;
    const int16_t oddW = OddWidth(width), oddH = OddHeight(height);
    const auto x1 = static_cast<float>(halfW - 30 - oddW),
               x2 = static_cast<float>(halfW + 15 + oddW);
    const auto y1 = static_cast<float>(halfH - 30 - oddH),
               y2 = static_cast<float>(halfH + 15 + oddH);
    return {{{x1, 0, x1, height}, {0, y1, width, y1}, {x2, 0, x2, height}, {0, y2, width, y2}}};
}

OverlayDrawing PlanOverlay(int16_t shift, const OverlayInputs& in) {
    OverlayDrawing d;
    if (shift < 0 || shift > 3) return d;
    d.colour = shift < 2 ? kGridRed : kGridBlue;
    // Laid out in twips at 100 % over the area's whole pixels, each line snapped to its pixel
    // there and then taken to this scale's twips: the same pixels of the area at every scale.
    const Scale design;  // 100 %
    const float designWidth = design.ToTwips(in.scale.ToPixels(in.width));
    const float designHeight = design.ToTwips(in.scale.ToPixels(in.height));
    auto snap = [&](float designTwips) { return in.scale.ToTwips(design.ToPixels(designTwips)); };
    if (shift % 2 == 1) {
        for (const Line& l : CentreLines(designWidth, designHeight)) {
            if (l.x1 == l.x2) {
                const float x = snap(l.x1);
                d.lines.push_back({x, 0, x, in.height});
            } else {
                const float y = snap(l.y1);
                d.lines.push_back({0, y, in.width, y});
            }
        }
        return d;
    }
    std::optional<GridSteps> steps = GridStepsFor(in.interval);
    if (!steps) return d;
    for (float x : GridColumns(designWidth, steps->column)) {
        const float column = snap(x);
        d.lines.push_back({column, 0, column, in.frameClientHeight});
    }
    for (int32_t y : GridRows(designHeight, steps->row)) {
        const float row = snap(static_cast<float>(y));
        d.lines.push_back({0, row, in.frameClientWidth, row});
    }
    return d;
}

}  // namespace vorik
