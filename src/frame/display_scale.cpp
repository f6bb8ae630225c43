#include "frame/display_scale.h"

#include "common/rounding.h"

namespace vorik {

int32_t PercentOfDpi(int dpi) {
    return RoundInt32Clamped(dpi / 96.0 * 100.0);
}

std::wstring DpiReport(bool dpiAware, int32_t percent) {
    return std::wstring(L"SetProcessDPIAware\xFF1A") + (dpiAware ? L"True" : L"False") +
           L"\r\nDPI\xFF1A" + std::to_wstring(percent) + L"%";
}

}  // namespace vorik
