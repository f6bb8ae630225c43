// PNG's five row filters and the choice of one per row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorik::transg32 {

enum class PngFilter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// The Paeth predictor: whichever of left, above and upper left is nearest to left + above - upper
// left, ties going to left, then above.
constexpr uint8_t PaethPredictor(uint8_t left, uint8_t above, uint8_t upperLeft) {
    const int p = left + above - upperLeft;
    const int pa = p > left ? p - left : left - p;
    const int pb = p > above ? p - above : above - p;
    const int pc = p > upperLeft ? p - upperLeft : upperLeft - p;
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? above : upperLeft;
}

// Writes row filtered with filter to out. length bytes a row, bpp bytes a pixel; above is the
// unfiltered row above (all zero for the first row).
void FilterRow(PngFilter filter, const uint8_t* row, const uint8_t* above, size_t length, size_t bpp,
               uint8_t* out);

// Chooses each row's filter by the smallest sum of its bytes taken as signed distances from zero:
// a cheap stand-in for how well deflate will do, which favours rows of small differences.
class RowFilterChooser {
  public:
    RowFilterChooser(size_t length, size_t bpp);
    // The filtered row, its filter type byte first (length + 1 bytes), valid until the next call.
    const uint8_t* Filter(const uint8_t* row, const uint8_t* above);

  private:
    size_t length_;
    size_t bpp_;
    std::vector<uint8_t> best_;
    std::vector<uint8_t> trial_;
};

}  // namespace vorik::transg32
