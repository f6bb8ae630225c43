#include "common/rounding.h"

#include <cmath>
#include <limits>

namespace vorik {
namespace {

// Banker's rounding without touching the floating-point environment.
double RoundHalfEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

template <typename Int>
std::optional<Int> RoundInto(double value) {
    if (std::isnan(value)) return std::nullopt;
    double rounded = RoundHalfEven(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

template <typename Int>
Int RoundClamped(double value) {
    if (std::isnan(value)) return 0;
    double rounded = RoundHalfEven(value);
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<int16_t> RoundInt16(double value) {
    return RoundInto<int16_t>(value);
}
std::optional<int32_t> RoundInt32(double value) {
    return RoundInto<int32_t>(value);
}
int16_t RoundInt16Clamped(double value) {
    return RoundClamped<int16_t>(value);
}
int32_t RoundInt32Clamped(double value) {
    return RoundClamped<int32_t>(value);
}

}  // namespace vorik
