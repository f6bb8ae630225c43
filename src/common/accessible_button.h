// One button of a picture that acts as several buttons, as a screen reader is told of it.
#pragma once

#include <string>

#include "common/geometry.h"

namespace vorik {

struct AccessibleButton {
    std::wstring name;
    PixelBounds bounds;     // in the picture's client pixels; left + width is just past it
    bool available = true;  // false while a click on it is refused
    bool operator==(const AccessibleButton&) const = default;
};

}  // namespace vorik
