#include "transg32/png_filters.h"

#include <cstring>

namespace vorik::transg32 {
namespace {

// Each loop reads only the unfiltered rows, so the compiler can run it on many bytes at once.
void Sub(const uint8_t* row, size_t length, size_t bpp, uint8_t* out) {
    for (size_t i = 0; i < length && i < bpp; ++i)
        out[i] = row[i];
    for (size_t i = bpp; i < length; ++i)
        out[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
}

void Up(const uint8_t* row, const uint8_t* above, size_t length, uint8_t* out) {
    for (size_t i = 0; i < length; ++i)
        out[i] = static_cast<uint8_t>(row[i] - above[i]);
}

void Average(const uint8_t* row, const uint8_t* above, size_t length, size_t bpp, uint8_t* out) {
    for (size_t i = 0; i < length && i < bpp; ++i)
        out[i] = static_cast<uint8_t>(row[i] - (above[i] >> 1));
    for (size_t i = bpp; i < length; ++i)
        out[i] = static_cast<uint8_t>(row[i] - ((row[i - bpp] + above[i]) >> 1));
}

// PaethPredictor in 16-bit lanes (the distances reach 510), without branches: the compiler runs it
// on eight or more bytes at once, where the plain form took several times as long.
void Paeth(const uint8_t* __restrict row, const uint8_t* __restrict above, size_t length,
           size_t bpp, uint8_t* __restrict out) {
    // Left of the first pixel is zero, so the predictor is the byte above.
    for (size_t i = 0; i < length && i < bpp; ++i)
        out[i] = static_cast<uint8_t>(row[i] - above[i]);
    for (size_t i = bpp; i < length; ++i) {
        const int16_t left = row[i - bpp], up = above[i], upperLeft = above[i - bpp];
        const auto toLeft = static_cast<int16_t>(up - upperLeft);
        const auto toAbove = static_cast<int16_t>(left - upperLeft);
        const auto toUpperLeft = static_cast<int16_t>(toLeft + toAbove);
        const auto distLeft = static_cast<int16_t>(toLeft < 0 ? -toLeft : toLeft);
        const auto distAbove = static_cast<int16_t>(toAbove < 0 ? -toAbove : toAbove);
        const auto distUpperLeft =
            static_cast<int16_t>(toUpperLeft < 0 ? -toUpperLeft : toUpperLeft);
        const int16_t predicted = distLeft <= distAbove && distLeft <= distUpperLeft ? left
                                  : distAbove <= distUpperLeft                       ? up
                                                                                     : upperLeft;
        out[i] = static_cast<uint8_t>(row[i] - predicted);
    }
}

}  // namespace

void FilterRow(PngFilter filter, const uint8_t* row, const uint8_t* above, size_t length,
               size_t bpp, uint8_t* out) {
    switch (filter) {
        case PngFilter::None: std::memcpy(out, row, length); break;
        case PngFilter::Sub: Sub(row, length, bpp, out); break;
        case PngFilter::Up: Up(row, above, length, out); break;
        case PngFilter::Average: Average(row, above, length, bpp, out); break;
        case PngFilter::Paeth: Paeth(row, above, length, bpp, out); break;
    }
}

PngFilter ChooseRgbFilter(const uint8_t* row, const uint8_t* above, size_t length) {
    return std::memcmp(row, above, length) == 0 ? PngFilter::Up : PngFilter::Paeth;
}

}  // namespace vorik::transg32
