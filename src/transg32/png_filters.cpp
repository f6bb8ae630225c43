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

void Paeth(const uint8_t* row, const uint8_t* above, size_t length, size_t bpp, uint8_t* out) {
    // Left of the first pixel is zero, so the predictor is the byte above.
    for (size_t i = 0; i < length && i < bpp; ++i)
        out[i] = static_cast<uint8_t>(row[i] - above[i]);
    for (size_t i = bpp; i < length; ++i)
        out[i] =
            static_cast<uint8_t>(row[i] - PaethPredictor(row[i - bpp], above[i], above[i - bpp]));
}

}  // namespace

void FilterRow(PngFilter filter, const uint8_t* row, const uint8_t* above, size_t length,
               size_t bpp, uint8_t* out) {
    switch (filter) {
        case PngFilter::kNone: std::memcpy(out, row, length); break;
        case PngFilter::kSub: Sub(row, length, bpp, out); break;
        case PngFilter::kUp: Up(row, above, length, out); break;
        case PngFilter::kAverage: Average(row, above, length, bpp, out); break;
        case PngFilter::kPaeth: Paeth(row, above, length, bpp, out); break;
    }
}

PngFilter ChooseRgbFilter(const uint8_t* row, const uint8_t* above, size_t length) {
    return std::memcmp(row, above, length) == 0 ? PngFilter::kUp : PngFilter::kPaeth;
}

}  // namespace vorik::transg32
