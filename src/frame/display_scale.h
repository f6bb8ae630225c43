// The display-scale numbers worked out once at start.
#pragma once

#include <cstdint>
#include <string>


namespace vorik {

// Logical pixels per inch as a percent of 96: 144 dpi is 150.
int32_t PercentOfDpi(int dpi);

// The options window's report: whether the process became DPI-aware, then the percent.
std::wstring DpiReport(bool dpiAware, int32_t percent);

}  // namespace vorik
