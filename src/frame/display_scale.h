// The display-scale report of the options window.
#pragma once

#include <cstdint>
#include <string>

namespace vorik {

// The options window's report: whether the process became DPI-aware, then the percent.
std::wstring DpiReport(bool dpiAware, int32_t percent);

}  // namespace vorik
