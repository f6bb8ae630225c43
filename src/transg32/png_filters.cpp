#include "transg32/png_filters.h"

#include <cstring>
#include <utility>

namespace vorik::transg32 {
namespace {

// A filtered byte's distance from zero when taken as signed: 0..128.
inline uint32_t Cost(uint8_t value) {
    return value < 128 ? value : 256u - value;
}

// Filters row into out and returns the cost of what it wrote, or stops early (returning at least
// limit) once the cost reaches limit: a row that cannot win need not be finished.
template <PngFilter kFilter>
uint64_t FilterCounted(const uint8_t* row, const uint8_t* above, size_t length, size_t bpp,
                       uint8_t* out, uint64_t limit) {
    uint64_t cost = 0;
    constexpr size_t kBlock = 256;  // how often the limit is looked at
    for (size_t start = 0; start < length; start += kBlock) {
        const size_t end = start + kBlock < length ? start + kBlock : length;
        for (size_t i = start; i < end; ++i) {
            const uint8_t left = i >= bpp ? row[i - bpp] : 0;
            const uint8_t upperLeft = i >= bpp ? above[i - bpp] : 0;
            uint8_t value;
            if constexpr (kFilter == PngFilter::kNone) {
                value = row[i];
            } else if constexpr (kFilter == PngFilter::kSub) {
                value = static_cast<uint8_t>(row[i] - left);
            } else if constexpr (kFilter == PngFilter::kUp) {
                value = static_cast<uint8_t>(row[i] - above[i]);
            } else if constexpr (kFilter == PngFilter::kAverage) {
                value = static_cast<uint8_t>(row[i] - ((left + above[i]) >> 1));
            } else {
                value = static_cast<uint8_t>(row[i] - PaethPredictor(left, above[i], upperLeft));
            }
            (void)upperLeft;
            out[i] = value;
            cost += Cost(value);
        }
        if (cost >= limit) return cost;
    }
    return cost;
}

using FilterFunction = uint64_t (*)(const uint8_t*, const uint8_t*, size_t, size_t, uint8_t*,
                                    uint64_t);

struct Candidate {
    PngFilter filter;
    FilterFunction apply;
};

// Up first: a row repeating the one above costs nothing and ends the search at once.
constexpr Candidate kCandidates[] = {
    {PngFilter::kUp, FilterCounted<PngFilter::kUp>},
    {PngFilter::kSub, FilterCounted<PngFilter::kSub>},
    {PngFilter::kPaeth, FilterCounted<PngFilter::kPaeth>},
    {PngFilter::kAverage, FilterCounted<PngFilter::kAverage>},
    {PngFilter::kNone, FilterCounted<PngFilter::kNone>},
};

}  // namespace

void FilterRow(PngFilter filter, const uint8_t* row, const uint8_t* above, size_t length, size_t bpp,
               uint8_t* out) {
    constexpr uint64_t kNoLimit = UINT64_MAX;
    for (const Candidate& candidate : kCandidates) {
        if (candidate.filter == filter) {
            candidate.apply(row, above, length, bpp, out, kNoLimit);
            return;
        }
    }
}

RowFilterChooser::RowFilterChooser(size_t length, size_t bpp)
    : length_(length), bpp_(bpp), best_(length + 1), trial_(length + 1) {}

const uint8_t* RowFilterChooser::Filter(const uint8_t* row, const uint8_t* above) {
    uint64_t bestCost = UINT64_MAX;
    for (const Candidate& candidate : kCandidates) {
        const uint64_t cost =
            candidate.apply(row, above, length_, bpp_, trial_.data() + 1, bestCost);
        if (cost < bestCost) {
            bestCost = cost;
            trial_[0] = static_cast<uint8_t>(candidate.filter);
            std::swap(best_, trial_);
            if (cost == 0) break;
        }
    }
    return best_.data();
}

}  // namespace vorik::transg32
