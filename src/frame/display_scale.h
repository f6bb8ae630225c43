// The display-scale numbers worked out once at start.
#pragma once

#include <cstdint>
#include <string>

#include "frame/frame_geometry.h"

namespace vorik {

// Logical pixels per inch as a percent of 96: 144 dpi is 150.
int32_t PercentOfDpi(int dpi);

// The options window's report: whether the process became DPI-aware, then the percent.
std::wstring DpiReport(bool dpiAware, int32_t percent);

// The title-button picture grown by the scale, moved up by its growth so its bottom stays put.
Box ScaleTitleImage(const Box& image, int32_t percent);

}  // namespace vorik
